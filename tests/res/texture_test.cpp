/*
 * Runs ioTexture against a real GL context and checks both what it leaves in GL and what it writes
 * to the log. The tests write small TGA files, load them, then read the texture objects back with
 * glGetTexImage and the level queries, so pixels, filters and mipmaps are judged by GL's own
 * answers. Lines and Notice cover the log side, Bound and Levels the GL side. Both sides are
 * shared state: Levels and Bound describe whichever texture is bound at that moment, and Lines
 * sees what was logged since main.log was last opened, so binding and reopening must come before
 * the reading.
 */
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/log_file.h"
#include "base/text.h"
#include "res/texture.h"
#include "res/tga_fixture.h"
#include "support/fixtures.h"

namespace {

using Texts = std::vector<std::string>;

// These four are the tails of error lines. A test puts "[!]TGATEX( " and the name the texture has
// at that moment in front, where "-" stands for a texture that has no name yet.
const std::string kPathError = CP(" ): Nieprawidłowa ścieżka lub plik nie istnieje!");
const std::string kHeaderError = CP(" ): Błąd z nagłówkiem pliku!");
const std::string kImageError = CP(" ): Nieprawidłowy obraz w pliku TGA!");
const std::string kMemoryError = CP(" ): Błąd pamięci!");

// The line that announces a load names the texture twice: `shown` is the name it had before,
// `file` the one being loaded. Loading blue.tga over red.tga gives Notice("red.tga", "blue.tga"),
// a first load Notice("-", "red.tga").
std::string Notice(const std::string& shown, const std::string& file) {
    return "TGATEX( " + shown + CP(" ): Ładowanie pliku: ") + file;
}

// Log lines after the title line.
Texts Lines() {
    Texts t = LogTexts();
    // An empty log stays an empty list, because erasing begin() of an empty vector is undefined.
    if (!t.empty()) t.erase(t.begin());
    return t;
}

// GL hands the binding back as a signed integer, which is why the callers cast TextureName to
// GLint before comparing.
GLint Bound() {
    GLint b = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &b);
    return b;
}

// A real context, and a log that starts empty after the window's lines.
class TextureTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLogFile.Open("main.log", "");
    }
};

TEST_F(TextureTest, RefusedFilesLogTheirErrorUnderTheRightName) {
    // The base file is 18 header bytes and 2 x 2 x 3 = 12 pixel bytes, 30 in all. Each damaged
    // case below differs from it in one byte or in length, so one cause explains each refusal,
    // except the huge one, which is built on its own.
    std::string good = SolidTga(2, 2, {1, 2, 3});
    // Sets one byte in a copy. Offset 2 is the image type, 12 and 14 the low bytes of width and
    // height, 16 the bits per pixel; as the size is 2 x 2, clearing a low byte makes that side 0.
    auto with = [&](size_t at, char v) { std::string s = good; s[at] = v; return s; };
    // The expected logs show how far a load got. A header refusal comes before the file's name is
    // taken, so it is one line under "-". Bad depth, zero size and short pixel data are found
    // later, after the notice, and are logged under t.tga. Cutting at 18 + 11 leaves the pixels
    // one byte short.
    struct Case { const char* name; std::string bytes; Texts log; } cases[] = {
        {"run-length encoded", with(2, 10), {"[!]TGATEX( -" + kHeaderError}},
        {"colour-mapped", with(2, 1), {"[!]TGATEX( -" + kHeaderError}},
        {"grey", with(2, 3), {"[!]TGATEX( -" + kHeaderError}},
        {"image id", with(0, 4), {"[!]TGATEX( -" + kHeaderError}},
        {"colour map type", with(1, 1), {"[!]TGATEX( -" + kHeaderError}},
        {"colour map fields", with(5, 1), {"[!]TGATEX( -" + kHeaderError}},
        {"x origin", with(8, 1), {"[!]TGATEX( -" + kHeaderError}},
        {"y origin", with(11, 1), {"[!]TGATEX( -" + kHeaderError}},
        {"empty file", "", {"[!]TGATEX( -" + kHeaderError}},
        {"cut in the header", good.substr(0, 11), {"[!]TGATEX( -" + kHeaderError}},
        {"cut in the size fields", good.substr(0, 17), {"[!]TGATEX( -" + kHeaderError}},
        {"16 bits", with(16, 16), {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kImageError}},
        {"8 bits", with(16, 8), {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kImageError}},
        {"width 0", with(12, 0), {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kImageError}},
        {"height 0", with(14, 0), {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kImageError}},
        {"no pixels", good.substr(0, 18), {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kMemoryError}},
        {"cut in the pixels", good.substr(0, 18 + 11), {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kMemoryError}},
        // 65535 x 65535 x 4 bytes promised, 12 given: refused without
        // trying to allocate 17 GB.
        {"huge size", TgaBytes(65535, 65535, 32, std::vector<uint8_t>(12, 7)),
         {Notice("-", "t.tga"), "[!]TGATEX( t.tga" + kMemoryError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening the log for each case keeps the previous case's lines out of the comparison.
        gLogFile.Open("main.log", "");
        WriteFile("t.tga", c.bytes);
        // A new object for each case, so that the name starts as "-" again.
        ioTexture t;
        EXPECT_FALSE(t.Load("t.tga"));
        EXPECT_FALSE(t.IsLoaded());
        EXPECT_EQ(Lines(), c.log);
    }
    gLogFile.Open("main.log", "");
    ioTexture missing;
    // A file that cannot be opened fails before the name is taken, just as a bad header does.
    EXPECT_FALSE(missing.Load("nowhere.tga"));
    EXPECT_EQ(Lines(), Texts{"[!]TGATEX( -" + kPathError});
    EXPECT_EQ(missing.GetName(), "-");
}

TEST_F(TextureTest, RandomBytesAndRandomSizesNeverLoadWrongly) {
    // A valid header with random sizes and a random amount of pixel data,
    // and plain noise: a load succeeds only when every pixel is present.
    uint32_t seed = 99;
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same files on each run
    // and the traced round number is enough to find a failure again.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const unsigned w = next() % 40, h = next() % 40, bits = (round % 3 == 0) ? 24 : 32;
        // At most 39 x 39 x 4 = 6084 bytes; 0 when either side is 0.
        const size_t need = size_t(w) * h * bits / 8;
        // Odd rounds get all their pixels. Even rounds get 0 to `need` bytes inclusive, so they
        // can be complete by chance, and the expectation must compare `have` with `need` instead
        // of relying on the round being even.
        const size_t have = round % 2 ? need : next() % (need + 1);
        std::vector<uint8_t> px(have);
        // The top byte is used because the low bits of this kind of generator repeat after a short
        // period.
        for (auto& b : px) b = uint8_t(next() >> 24);
        // Each fifth round, from round 4 on, writes the noise with no header in front.
        WriteFile("t.tga", round % 5 == 4 ? std::string(px.begin(), px.end()) : TgaBytes(w, h, bits, px));
        ioTexture t;
        const bool ok = t.Load("t.tga");
        // The sides are tested on their own because an image with a zero side needs 0 bytes and
        // has 0, so `have == need` holds although the load must fail.
        EXPECT_EQ(ok, round % 5 != 4 && w > 0 && h > 0 && have == need);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(TextureTest, PixelsReachGLWithRedAndBlueSwapped) {
    // Two rows: the first row in the file is texture row 0.
    WriteFile("a.tga", TgaBytes(2, 2, 32, {0x10, 0x20, 0x30, 0x40, 1, 2, 3, 4,  //
                                           5, 6, 7, 8, 9, 10, 11, 12}));
    // One 24-bit pixel per row makes rows of 3 bytes. Unpacked with GL's default alignment of 4,
    // the second row would be read from byte 4 and start at 0xB0 instead of 0xA0.
    WriteFile("b.tga", TgaBytes(1, 2, 24, {0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}));
    ioTexture a, b;
    ASSERT_TRUE(a.Load("a.tga"));
    ASSERT_TRUE(b.Load("b.tga"));
    EXPECT_EQ(Lines(), (Texts{Notice("-", "a.tga"), Notice("-", "b.tga")}));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);  // the loader's tight packing does not leak out
    // All three variants must hold the same full-size picture; they differ in filtering and
    // mipmaps, not in level 0.
    for (unsigned v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        glBindTexture(GL_TEXTURE_2D, a.TextureName(v));
        uint8_t rgba[16] = {};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        const uint8_t want[16] = {0x30, 0x20, 0x10, 0x40, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12};
        EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 16), std::vector<uint8_t>(want, want + 16));
    }
    glBindTexture(GL_TEXTURE_2D, b.TextureName(1));
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGB);
    uint8_t rgb[6] = {};
    // With 3-byte rows, the default pack alignment of 4 would put the second row at bytes 4 to 6,
    // past the end of the 6-byte array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 6), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0}));
}

TEST_F(TextureTest, ThreeVariantsWithTheirFiltersAndBindByLevel) {
    WriteFile("t.tga", SolidTga(8, 8, {0, 0, 255, 255}));
    ioTexture t;
    ASSERT_TRUE(t.Load("t.tga"));
    EXPECT_EQ(Bound(), GLint(t.TextureName(2)));  // the mipmapped one is left bound
    const GLint filters[3][2] = {{GL_NEAREST, GL_NEAREST}, {GL_LINEAR, GL_LINEAR},
                                 {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}};
    for (unsigned level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_NE(t.TextureName(level), 0u);
        // The filter queries below read the bound texture, so they describe this variant only if
        // Bind has worked, which is checked first.
        t.Bind(level);
        EXPECT_EQ(Bound(), GLint(t.TextureName(level)));
        GLint minF = 0, magF = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minF);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magF);
        EXPECT_EQ(minF, filters[level][0]);
        EXPECT_EQ(magF, filters[level][1]);
    }
    // Mipmaps exist only in variant 2: level 3 of an 8 x 8 image is 1 x 1.
    GLint width = 0;
    t.Bind(2);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1);
    t.Bind(0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);

    // Out of range, or never loaded: the binding stays.
    t.Bind(1);
    t.Bind(3);
    EXPECT_EQ(Bound(), GLint(t.TextureName(1)));
    ioTexture never;
    never.Bind(0);
    EXPECT_EQ(Bound(), GLint(t.TextureName(1)));
}

TEST_F(TextureTest, FreeDeletesTheVariantsOnceAndKeepsTheName) {
    WriteFile("t.tga", SolidTga(4, 4, {1, 2, 3}));
    ioTexture t;
    ASSERT_TRUE(t.Load("t.tga"));
    // The names are copied before Free so that GL itself can be asked afterwards whether those
    // objects are gone.
    const GLuint names[3] = {t.TextureName(0), t.TextureName(1), t.TextureName(2)};
    for (GLuint n : names) EXPECT_TRUE(glIsTexture(n));
    t.Free();
    for (GLuint n : names) EXPECT_FALSE(glIsTexture(n));
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_EQ(t.GetName(), "t.tga");
    t.Free();
    ioTexture never;
    never.Free();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, ReloadReplacesTheImageAndFailedReloadKeepsTheOld) {
    // Stored order is blue, green, red, so {0, 0, 255} is red here and reads back from GL as {255,
    // 0, 0}.
    WriteFile("red.tga", SolidTga(2, 2, {0, 0, 255}));
    WriteFile("blue.tga", SolidTga(2, 2, {255, 0, 0}));
    // SolidTga takes the depth from the pixel's length: two bytes make a 16-bit file with a valid
    // header.
    WriteFile("bad16.tga", SolidTga(2, 2, {1, 2}));
    // At 24 characters this is longer than a header, so it is refused for its contents and not for
    // being short.
    WriteFile("badhdr.tga", "garbage and more garbage");
    ioTexture t;
    ASSERT_TRUE(t.Load("red.tga"));
    ASSERT_TRUE(t.Load("blue.tga"));
    auto firstPixel = [&] {
        t.Bind(0);
        uint8_t rgb[12] = {};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return std::vector<uint8_t>(rgb, rgb + 3);
    };
    EXPECT_EQ(firstPixel(), (std::vector<uint8_t>{0, 0, 255}));
    // A header error keeps the old name; an image error already shows the new.
    EXPECT_FALSE(t.Load("badhdr.tga"));
    EXPECT_EQ(t.GetName(), "blue.tga");
    EXPECT_FALSE(t.Load("bad16.tga"));
    EXPECT_EQ(t.GetName(), "bad16.tga");
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(firstPixel(), (std::vector<uint8_t>{0, 0, 255}));
    const std::string reload = CP(" ): Przeładowanie tekstury na ");
    // The "[R]" line appears only when a texture that already has a name takes a new one. The
    // first load has none, and neither does badhdr.tga, which fails before the names change;
    // bad16.tga has one because its header passed.
    EXPECT_EQ(Lines(), (Texts{Notice("-", "red.tga"),
                              "[R]TGATEX( red.tga" + reload + "blue.tga", Notice("red.tga", "blue.tga"),
                              "[!]TGATEX( blue.tga" + kHeaderError,
                              "[R]TGATEX( blue.tga" + reload + "bad16.tga", Notice("blue.tga", "bad16.tga"),
                              "[!]TGATEX( bad16.tga" + kImageError}));
}

// Every mipmap level of the bound texture, as RGBA.
struct Level {
    // The zeros matter: a query past GL's largest level fails without writing, and Levels then
    // stops on the untouched zeros.
    GLint width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
std::vector<Level> Levels() {
    std::vector<Level> levels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // There is no upper bound here; the first level with no size ends the loop, so a texture
    // without mipmaps gives exactly one entry.
    for (GLint i = 0;; ++i) {
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width == 0 || l.height == 0) break;
        l.rgba.resize(size_t(l.width) * size_t(l.height) * 4);
        glGetTexImage(GL_TEXTURE_2D, i, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
        levels.push_back(std::move(l));
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return levels;
}

// The sizes are compared first, since the loop indexes both lists by the same i. ASSERT leaves
// only this function, so the caller carries on and can still delete its texture.
void ExpectSameLevels(const std::vector<Level>& got, const std::vector<Level>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(got[i].width, want[i].width);
        ASSERT_EQ(got[i].height, want[i].height);
        EXPECT_TRUE(got[i].rgba == want[i].rgba);
    }
}

TEST_F(TextureTest, FoundImagesThatGluReadPastLoadWithTheirPixels) {
    // 1 x 24 32-bit images (with bytes after the pixels) on which GLU's
    // rescaling to 1 x 32 read past the pixel buffer, crashing when that was
    // the end of mapped memory; the sanitized build reads what GLU will
    // (glu_mipmap_check.cpp) and fails here without the spare pixel.
    for (const char* file : {"glu_read_past_1x24_as_found.tga", "glu_read_past_1x24_as_found_2.tga"}) {
        SCOPED_TRACE(file);
        gLogFile.Open("main.log", "");
        const std::string bytes = ReadFile(SourcePath(std::string("tests/res/fuzz_found/") + file));
        // 18 + 96 = 114 bytes are the least that the reads through `byte` below need; more may
        // follow.
        ASSERT_GE(bytes.size(), 18u + 24 * 4);
        WriteFile("t.tga", bytes);
        ioTexture t;
        ASSERT_TRUE(t.Load("t.tga"));
        EXPECT_EQ(Lines(), Texts{Notice("-", "t.tga")});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const auto byte = [&](size_t at) { return uint8_t(bytes[at]); };
        std::vector<uint8_t> want;
        // Turns each stored blue, green, red, alpha group into the red, green, blue, alpha order
        // that Levels reads.
        for (size_t i = 18; i < 18 + 24 * 4; i += 4)
            want.insert(want.end(), {byte(i + 2), byte(i + 1), byte(i), byte(i + 3)});
        // Variants 0 and 1 keep the file's own size of 1 x 24 and a single level; only variant 2
        // is rescaled.
        for (unsigned v = 0; v < 2; ++v) {
            t.Bind(v);
            const std::vector<Level> levels = Levels();
            ASSERT_EQ(levels.size(), 1u);
            EXPECT_EQ(levels[0].width, 1);
            EXPECT_EQ(levels[0].height, 24);
            EXPECT_EQ(levels[0].rgba, want);
        }
        t.Bind(2);
        const std::vector<Level> mipmaps = Levels();
        ASSERT_EQ(mipmaps.size(), 6u);  // 1 x 32 down to 1 x 1
        EXPECT_EQ(mipmaps[0].height, 32);
    }
}

TEST_F(TextureTest, MipmapsAreGlusPictureWhateverFollowsTheImage) {
    // The loader's mipmaps against GLU's own from the same pixels followed by
    // unrelated bytes: powers of two (which GLU only halves), common other
    // sizes, and widths that are powers of two over heights that are not
    // (where GLU's scaler reads a pixel past the image, weighted by zero).
    const struct { unsigned width, height; } sizes[] = {
        {1, 1}, {2, 1}, {8, 8}, {64, 32}, {256, 256},
        {3, 1}, {5, 7}, {24, 24}, {100, 75}, {320, 200}, {640, 480}, {48, 64}, {37, 1},
        {1, 24}, {1, 3}, {16, 3}, {64, 48}, {256, 100}, {2, 1000},
    };
    uint32_t seed = 7;
    for (const auto& size : sizes) {
        for (unsigned bits : {24u, 32u}) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " x " << bits);
            const size_t pixel = bits / 8, bytes = size_t(size.width) * size.height * pixel;
            std::vector<uint8_t> stored(bytes);
            for (uint8_t& b : stored) b = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
            WriteFile("t.tga", TgaBytes(size.width, size.height, bits, stored));
            ioTexture t;
            ASSERT_TRUE(t.Load("t.tga"));
            t.Bind(2);
            // Read before the reference texture is made, because Levels looks at the bound texture
            // and `ref` takes over the binding below.
            const std::vector<Level> loaded = Levels();

            std::vector<uint8_t> image = stored;
            // GLU gets the pixels in the order the loader uploads them, with red and blue
            // exchanged.
            for (size_t i = 0; i < bytes; i += pixel) std::swap(image[i], image[i + 2]);
            // The 64 extra bytes give GLU's scaler room to read past the image, and 0xA5 would
            // change the result if such a pixel carried any weight.
            image.resize(bytes + 64, 0xA5);
            const GLenum format = bits == 24 ? GL_RGB : GL_RGBA;
            GLuint ref = 0;
            glGenTextures(1, &ref);
            glBindTexture(GL_TEXTURE_2D, ref);
            // 24-bit rows are often not a multiple of 4 bytes, such as 15 for a width of 5, and
            // the image is packed without padding.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // gluBuild2DMipmaps returns 0 on success; the levels go to `ref`, which stays bound
            // for the comparison.
            ASSERT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, format, size.width, size.height, format, GL_UNSIGNED_BYTE,
                                        image.data()), 0);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            ExpectSameLevels(loaded, Levels());
            glDeleteTextures(1, &ref);
        }
    }
}

TEST_F(TextureTest, DrawnTextureShowsItsOwnColoursOnScreen) {
    // Left half red, right half blue, stored blue-green-red.
    WriteFile("t.tga", TgaBytes(2, 1, 24, {0, 0, 255, 255, 0, 0}));
    ioTexture t;
    ASSERT_TRUE(t.Load("t.tga"));
    PlainView();
    glEnable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Under GL's default texture environment the texel is multiplied by the current colour, so
    // white leaves it unchanged.
    glColor3f(1, 1, 1);
    // Variant 0 uses nearest filtering, so red and blue do not blend where the halves meet.
    t.Bind(0);
    glBegin(GL_QUADS);
    // s runs from 0 to 1 as x runs from -1 to 1, so the left half of the quad takes the first
    // texel and the right half the second.
    glTexCoord2f(0, 0); glVertex2f(-1, -1);
    glTexCoord2f(1, 0); glVertex2f(1, -1);
    glTexCoord2f(1, 1); glVertex2f(1, 1);
    glTexCoord2f(0, 1); glVertex2f(-1, 1);
    glEnd();
    // Sampled at one quarter and three quarters of the width, in the middle of each half and away
    // from the seam. Index 0 is red and 2 is blue, so a missing exchange of the two would fail all
    // four checks.
    auto left = Pixel(kSize / 4, kSize / 2), right = Pixel(3 * kSize / 4, kSize / 2);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 50);
    EXPECT_GT(right[2], 200);
    EXPECT_LT(right[0], 50);
}

} // namespace
