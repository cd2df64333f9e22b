// The bitmap font every text on the screen is drawn with: a 16 x 16 sheet of
// code page 1250 glyphs (cell c, r from the top holds code 32 + 16 r + c),
// one display list per glyph, drawn in an 800 x 600 virtual screen whose
// origin is the top left corner, y growing downwards.
#pragma once

#include <cstdint>
#include <string>

class ioTexture;

class GUIFont {
public:
    ~GUIFont() { Free(); }

    // Compiles the 256 glyph lists; does nothing without a texture. A texture
    // that failed to load still gets its lists (texts then draw with whatever
    // texture is bound).
    void Build(ioTexture* t);
    void Free();

    // Print is only valid between Begin and End; several prints may share a
    // pair. Begin replaces the projection matrix without saving it.
    void Begin();
    void End();
    void SetColour(float r, float g, float b, float a);
    // (x, y) is the top-left corner; each glyph is 16 x 16 units times the
    // scales and the pen advances 14. The text is drawn twice with additive
    // blending. At most 255 bytes are drawn; codes below 32 draw nothing.
    void Print(float x, float y, const std::string& text, float sx, float sy);

    // The bytes Print sends to the glyph lists: cut at 255, control codes
    // left out so they never call a list before the font's own.
    static std::string Printable(const std::string& text);

    static constexpr size_t kMaxText = 255;

    ioTexture* texture = nullptr;
    uint32_t listBase = 0;
    uint32_t screenHeight = 600;
    uint32_t screenWidth = 800;
    float red = 1, green = 1, blue = 1, alpha = 0;
    bool built = false;
};
