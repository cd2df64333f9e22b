#include <gtest/gtest.h>

#include <unistd.h>

#include "app/entry.h"
#include "base/platform/platform.h"
#include "base/text.h"
#include "ui/gui.h"
#include "world/level.h"
#include "base/platform/key_codes.h"
#include "support/fixtures.h"

namespace {

// The whole game with the shipped data, driven through injected events: the
// start-up, a level typed into the console, a few frames, the close.
class GameStartTest : public EngineTest {
protected:
    GameStartTest() : EngineTest(true) {}
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(symlink(SourcePath("Data").c_str(), "Data"), 0);
        WriteFile("config.ini", ReadFile(SourcePath("config.ini")));
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (auto& t : LogTexts())
            if (t.rfind("[!", 0) == 0) errors.push_back(utf8FromCp1250(t));
        return errors;
    }
};

TEST_F(GameStartTest, ShippedDataStartsWithoutAnErrorLine) {
    fake.closeAfterSwaps = 3;
    EXPECT_EQ(KwarnelMain(), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_TRUE(gGUI.menu.visible);
}

TEST_F(GameStartTest, LevelTypedIntoTheConsoleStartsTheGame) {
    // In the menu, typing reaches the console even while it is closed. "Lo"
    // completes to the command name at once; the rest is its argument.
    fake.Type("Lo");
    fake.Type("Data/Levels/rooms.lev");
    fake.Key(vk::kEnter, true);
    fake.Key(vk::kEnter, false);
    fake.closeAfterSwaps = 4;
    EXPECT_EQ(KwarnelMain(), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_TRUE(gLevel.IsLoaded());
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.visible);
    EXPECT_EQ(gGUI.levelName, gLevel.GetName());
    auto& h = gGUI.console.consoleHistory;
    EXPECT_NE(std::find(h.begin(), h.end(), "LoadLevel Data/Levels/rooms.lev"), h.end());
}

} // namespace
