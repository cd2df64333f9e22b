// kwarnel-edit: the level editor's program, on the game's platform layer
// and renderer. Run from the game's folder (where Data/ lies), as the game.
#pragma once

// kwarnel-edit [--size WxH] [file.lev]. Returns the exit status.
int RunEditor(int argc, char** argv);
