// Draws the editor with GL 1.1 in window pixels: the grid from above (row 0
// at the top, columns to the right), walls as thick lines, a symbol for
// each kind of item, and under the grid the status, the level's state and
// the help line with the shortcuts.
#pragma once

class Editor;
class GUIFont;

// Draws a whole frame into the current context (viewport, projection and
// state set here). `font` may be unbuilt: the texts are then left out.
void DrawEditor(const Editor& editor, GUIFont& font);
