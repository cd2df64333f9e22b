// kwarnel-edit: the level editor's program, on the game's platform layer
// and renderer. Run from the game's folder (where Data/ lies), as the game.
#pragma once

#include <functional>
#include <string>

// What to say of a level file just saved: "" when it is clean, else its
// first problem. The data checker answers it in the tool (the engine
// itself does not include the checker).
using SavedLevelCheck = std::function<std::string(const std::string& path)>;

class Editor;

// Carries out the editor's Save request: writes the level to its savePath,
// which becomes the level's file only if the write succeeded, and says how
// it went (with the check's verdict on the file written).
void SaveRequested(Editor& e, const SavedLevelCheck& check);

// kwarnel-edit [--size WxH] [file.lev]. Returns the exit status.
int RunEditor(int argc, char** argv, const SavedLevelCheck& check);
