// The texts a drawing call prints with the game's font, read back through
// GL's feedback mode: each glyph quad's texture coordinates name the cell
// of the font sheet, and so the character. A test can then ask what the
// player would read on the screen ("WYGRALES") without comparing pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

// One printed line: the characters (code page 1250) in pen order and the
// top-left corner of its first glyph in the 800 x 600 screen.
struct PrintedText {
    std::string text;
    float x = 0, y = 0;
};

// Every line `draw` prints with a font built by GUIFont::Build, in the
// order of their positions (top to bottom, then left to right). A glyph
// drawn twice at one place (the font's two additive passes) counts once.
// Quads that are not glyphs (whole images, untextured boxes) are left out.
std::vector<PrintedText> CaptureTexts(const std::function<void()>& draw);

// Whether one of `texts` reads exactly `line`.
bool Printed(const std::vector<PrintedText>& texts, const std::string& line);
