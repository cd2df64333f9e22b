// The texture and model caches must forget a failed load. A missing file
// never gets as far as naming the resource, so it cannot show a cache that
// keeps its failures: these files exist and fail only after the loader has
// taken their name (a 16-bit image, a model header without a texture count).
// The next request after the file is fixed must load it and hand out a
// resource that works.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>

#include "base/log_file.h"
#include "base/text.h"
#include "res/model_manager.h"
#include "res/tex_manager.h"
#include "res/tga_fixture.h"
#include "support/fixtures.h"

namespace {

using Texts = std::vector<std::string>;

const std::string kModelHeader = "GLM 1\nHEADER\n";
const std::string kRedSquareModel = kModelHeader +
                                    "TEXCOUNT 0\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\n"
                                    "MODEL 0\nglColor3(1,0,0)\nglBegin(GL_QUADS)\nglVertex3(-0.5,-0.5,0)\n"
                                    "glVertex3(0.5,-0.5,0)\nglVertex3(0.5,0.5,0)\nglVertex3(-0.5,0.5,0)\nglEnd()\n"
                                    "END MODEL\nEND GLM\n";

class CacheFailureTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLogFile.Open("main.log", "");
        seen = LogTexts().size();
    }
    // Log lines written since the last call.
    Texts Lines() {
        Texts t = LogTexts();
        Texts fresh(t.begin() + std::min(t.size(), seen), t.end());
        seen = t.size();
        return fresh;
    }
    size_t seen = 0;
};

TEST_F(CacheFailureTest, AFileThatFailedAfterItsNameWasTakenIsLoadedOnceFixed) {
    struct Case {
        const char* what;
        const char* file;
        std::string broken;
        std::string fixed;
        const char* managerFailure;  // the cache's own line, the file name follows
        std::function<void*(const std::string&)> get;
        // Checks that what the cache handed out is loaded and works.
        std::function<void(void*)> expectUsable;
    } cases[] = {
        {"texture, 16 bits per pixel", "cache-fail.tga", TgaBytes(2, 2, 16, std::vector<uint8_t>(8, 0x7F)),
         SolidTga(2, 2, {0x10, 0x20, 0x30}), "[!]TEXMANAGER(): Nieudane załadowanie tekstury: ",
         [](const std::string& name) -> void* { return gTexManager.Get(name); },
         [](void* p) {
             auto* t = static_cast<ioTexture*>(p);
             EXPECT_TRUE(t->IsLoaded());
             glBindTexture(GL_TEXTURE_2D, 0);
             t->Bind(2);
             GLint bound = 0;
             glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
             EXPECT_NE(bound, 0);
             uint8_t rgb[2 * 2 * 3] = {};
             glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
             EXPECT_EQ(rgb[0], 0x30);
             EXPECT_EQ(rgb[1], 0x20);
             EXPECT_EQ(rgb[2], 0x10);
         }},
        {"model, header without a texture count", "cache-fail.glm",
         kModelHeader + "TEXCOUNT\nLISTCOUNT 1\nANIMATION 0\nEND HEADER\nEND GLM\n", kRedSquareModel,
         "[!]MODELMANAGER(): Nieudane załadowanie modelu: ",
         [](const std::string& name) -> void* { return gModelManager.Get(name); },
         [this](void* p) {
             auto* m = static_cast<GLModel*>(p);
             EXPECT_TRUE(m->IsLoaded());
             EXPECT_EQ(m->GetModelCount(), 1u);
             PlainView();
             glDisable(GL_TEXTURE_2D);
             glClearColor(0, 0, 0, 1);
             glClear(GL_COLOR_BUFFER_BIT);
             m->DrawModel(0);
             auto centre = Pixel(kSize / 2, kSize / 2);
             EXPECT_EQ(centre[0], 255);
             EXPECT_EQ(centre[1], 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The caches live for the whole process: a path inside this test's
        // own scratch directory is a name no earlier test can have cached.
        const std::string name = dir + "/" + c.file;
        WriteFile(name, c.broken);
        Lines();  // only this case's lines from here on
        EXPECT_EQ(c.get(name), nullptr);
        const Texts first = Lines();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.back(), cp1250(c.managerFailure) + name);
        // Still broken: the file is read again and the same lines are written.
        EXPECT_EQ(c.get(name), nullptr);
        EXPECT_EQ(Lines(), first);

        WriteFile(name, c.fixed);
        void* loaded = c.get(name);
        ASSERT_NE(loaded, nullptr);
        c.expectUsable(loaded);
        EXPECT_EQ(c.get(name), loaded);
    }
}

} // namespace
