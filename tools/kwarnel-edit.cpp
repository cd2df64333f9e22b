// kwarnel-edit [--size WxH] [file.lev]: the level editor. Run it from the
// game's folder, where Data/ lies; the help line at the bottom of its
// window lists the keys.
#include "edit/editor_app.h"

int main(int argc, char** argv) { return RunEditor(argc, argv); }
