/*
 * Checks that the texture manager loads a file once for each exact name, retries names that failed
 * and lets go of its textures on Clear. The tests write tiny TGA files, request them through the
 * global gTexManager, and judge the result by the returned pointers, the GL names and the lines
 * logged on the way. The log is global too, so it is opened afresh before each test, and again
 * within a test where earlier lines would get in the way.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "base/log_file.h"
#include "base/text.h"
#include "res/tex_manager.h"
#include "res/texture.h"
#include "res/tga_fixture.h"
#include "support/fixtures.h"

namespace {

using Texts = std::vector<std::string>;

class TexManagerTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLogFile.Open("main.log", "");
    }
    // The first line of the log does not come from a texture request, so it is dropped and the
    // tests can compare the rest as a whole.
    Texts Lines() {
        Texts t = LogTexts();
        if (!t.empty()) t.erase(t.begin());
        return t;
    }
};

TEST_F(TexManagerTest, SharesByExactNameAndLogsAfterTheTexture) {
    WriteFile("a.tga", SolidTga(2, 2, {1, 2, 3}));
    ioTexture* first = gTexManager.Get("a.tga");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(gTexManager.Get("a.tga"), first);  // no second load, no line
    // Different spellings of the same file are different entries.
    ioTexture* dotted = gTexManager.Get("./a.tga");
    ASSERT_NE(dotted, nullptr);
    EXPECT_NE(dotted, first);
    EXPECT_EQ(Lines(), (Texts{CP("TGATEX( - ): Ładowanie pliku: a.tga"),
                              CP("TEXMANAGER(): Dodano nową teksture: a.tga"),
                              CP("TGATEX( - ): Ładowanie pliku: ./a.tga"),
                              CP("TEXMANAGER(): Dodano nową teksture: ./a.tga")}));
}

TEST_F(TexManagerTest, CaseMattersInNames) {
    // Both files hold the same pixels, so nothing but the name can tell the entries apart.
    WriteFile("B.tga", SolidTga(2, 2, {1, 2, 3}));
    WriteFile("b.tga", SolidTga(2, 2, {1, 2, 3}));
    ioTexture* upper = gTexManager.Get("B.tga");
    ioTexture* lower = gTexManager.Get("b.tga");
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(upper, lower);
    // Asked again after "b.tga" was added, to show that the second entry did not replace the
    // first.
    EXPECT_EQ(gTexManager.Get("B.tga"), upper);
}

TEST_F(TexManagerTest, FailuresAreNotRememberedAndEmptyNamesRefused) {
    EXPECT_EQ(gTexManager.Get(""), nullptr);
    EXPECT_EQ(gTexManager.Get("gone.tga"), nullptr);
    EXPECT_EQ(gTexManager.Get("gone.tga"), nullptr);
    const std::string missing = CP("[!]TGATEX( - ): Nieprawidłowa ścieżka lub plik nie istnieje!");
    const std::string failed = CP("[!]TEXMANAGER(): Nieudane załadowanie tekstury: gone.tga");
    // The empty name is refused before a file is tried, so it logs one line. Each request for the
    // absent file logs two, the loader's and then the manager's; the repeated pair shows that the
    // second request tried the file again.
    EXPECT_EQ(Lines(), (Texts{CP("[!]TEXMANAGER(): Pusty ciąg znaków!"), missing, failed, missing, failed}));
    // The file appears later: the next request loads it.
    WriteFile("gone.tga", SolidTga(2, 2, {1, 2, 3}));
    EXPECT_NE(gTexManager.Get("gone.tga"), nullptr);
}

// Clear frees every texture's GL names; the cache is empty, so the next
// request loads the file again.
TEST_F(TexManagerTest, ClearFreesEveryTextureAndTheNextRequestLoadsAgain) {
    WriteFile("a.tga", SolidTga(2, 2, {1, 2, 3}));
    WriteFile("b.tga", SolidTga(2, 2, {1, 2, 3}));
    std::vector<GLuint> names;
    for (const char* file : {"a.tga", "b.tga"}) {
        ioTexture* t = gTexManager.Get(file);
        ASSERT_NE(t, nullptr);
        // Three GL names from each of two textures give six to look up after Clear.
        for (unsigned v = 0; v < 3; ++v) names.push_back(t->TextureName(v));
    }
    // Without this check, names that were never live would pass the test after Clear.
    for (GLuint name : names) ASSERT_TRUE(glIsTexture(name));
    gTexManager.Clear();
    for (GLuint name : names) EXPECT_FALSE(glIsTexture(name)) << name;
    // Starts the log again so that the lines compared below come from the last request alone.
    gLogFile.Open("main.log", "");
    ioTexture* again = gTexManager.Get("a.tga");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsLoaded());
    EXPECT_EQ(Lines(), (Texts{CP("TGATEX( - ): Ładowanie pliku: a.tga"),
                              CP("TEXMANAGER(): Dodano nową teksture: a.tga")}));
}

} // namespace
