// The campaign's progress: its file, which level Kontynuuj starts, how the
// level page marks won levels and where the win banner leads.
#include <filesystem>
#include <functional>

#include "base/frame_clock.h"
#include "base/settings.h"
#include "base/text.h"
#include "play/outcome.h"
#include "support/fixtures.h"
#include "ui/campaign.h"
#include "ui/gui.h"
#include "ui/option_values.h"

namespace {

// ParseProgress reports headerOk as false for text that does not begin with this line, and the
// file written after a win has to begin with exactly these bytes, line feed included.
const std::string kHead = "KWARNEL PROGRESS 1\n";

// The value "Level" is what puts an item in the campaign: once the values are cleared,
// CampaignLevels finds nothing. The path is taken from the action, so the text after "LoadLevel "
// is also the key under which a win is recorded.
MenuItem LevelItem(const std::string& title, const std::string& path) {
    MenuItem item;
    item.title = title;
    item.action = "LoadLevel " + path;
    item.value = "Level";
    return item;
}

// A main page and a level page of three campaign levels, and an item that
// loads a level outside the campaign (no value).
std::vector<MenuPage> CampaignMenu() {
    MenuPage main, levels;
    MenuItem play;
    play.title = "Kontynuuj";
    play.action = "Play";
    main.items.push_back(play);
    levels.items = {LevelItem("Jeden", "a.lev"), LevelItem("Dwa", "b.lev"), LevelItem("Trzy", "c.lev")};
    MenuItem extra;
    extra.title = "Poza";
    extra.action = "LoadLevel x.lev";
    levels.items.push_back(extra);
    // The order matters: tests reach the level page as pages[1] and its items by position.
    return {main, levels};
}

// Drives the global GUI with a level starter that only notes the path, so no level file is needed.
// The progress, the outcome flags and the frame clock are globals too. A test starts a level by a
// console command, then calls WinAfter, whose last banner step either starts the next level
// through the same starter or brings the menu back.
class CampaignTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The path is a global, so it is set here and again in TearDown; otherwise a test that
        // names its own file would leave it to the next one.
        SetProgressPath("");
        levelOutcome = LevelOutcome::None;
        levelOutcomePending = true;
        gGUI.menu.SetPages(CampaignMenu());
        // A level "starts" when its name is a known one, as StartLevel does.
        gGUI.levelStarter = [this](std::string path) {
            // Noted before the name is checked, so a path that fails to start still shows up in
            // the list.
            started.push_back(path);
            if (path != "missing.lev") {
                gGUI.StartGame();
                // The banner of a won level calls this starter while the outcome is still Won.
                // Without the reset the new level would begin as already decided.
                levelOutcome = LevelOutcome::None;
                levelOutcomePending = true;
            }
        };
    }
    void TearDown() override {
        SetProgressPath("");
        levelOutcome = LevelOutcome::None;
        levelOutcomePending = true;
        EngineTest::TearDown();
    }
    // Plays the level started last for `ms`, wins it with `score` and lets
    // the banner run out.
    void WinAfter(uint32_t ms, int32_t score) {
        // The clock is moved by hand, so a level of 61000 ms takes no real time. The first
        // ReadPlay has to come before the outcome is set, while the level still counts as being
        // played.
        gFrameClock.lastFrameTick += ms;
        PlayerNotices n;
        n.score = score;
        gGUI.ReadPlay(n);  // counts the time played
        levelOutcome = LevelOutcome::Won;
        levelOutcomePending = false;
        gGUI.ReadPlay(n);  // starts the banner
        ASSERT_TRUE(gGUI.won);
        // The limit of 400 steps keeps a banner that does not end from hanging the test; the
        // checks after the call would then fail instead.
        for (int i = 0; i < 400 && gGUI.won; ++i) gGUI.BannerStep();
    }
    std::vector<std::string> started;
};

// A record is written as WON=time score path, with the path last, so a path holding a blank and an
// equals sign has to come back whole, as does a negative score.
TEST(ProgressFile, RoundTripAndBrokenLines) {
    CampaignProgress p;
    p.RecordWin("Data/Levels/a b=c.lev", 61000, 300);
    p.RecordWin("b.lev", 5, -2);
    EXPECT_EQ(ParseProgress(FormatProgress(p)).progress, p);

    struct Case {
        const char* name;
        std::string bytes;
        bool headerOk;
        uint32_t bad;
        std::vector<LevelRecord> won;
    } cases[] = {
        {"garbage", "\xff\xfe\x00garbage", false, 0, {}},
        {"settings, not progress", "KWARNEL SETTINGS 1\nWON=1 2 a.lev\n", false, 0, {}},
        {"bad numbers, no path, unknown key", kHead + "WON=x 2 a.lev\nWON=1 2\nWON=1 2 \nLOST=1 2 a.lev\nWON=-1 2 a.lev\n",
         true, 5, {}},
        {"cut short", kHead + "WON=1000 50 a.lev\nWON=2000 60 b.l", true, 1, {{"a.lev", 1000, 50}}},
        // Twice: the best of both, each measure on its own.
        {"twice", kHead + "WON=1000 50 a.lev\nWON=900 10 a.lev\n", true, 0, {{"a.lev", 900, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the case of bad numbers each of the five lines fails for its own reason: a time that
        // is no number, a missing path, an empty path, an unknown key and a negative time. In the
        // cut short case "b.l" looks like a path, but its line has no line feed at the end, so it
        // counts as bad instead of becoming a record for a wrong level.
        const ParsedProgress r = ParseProgress(c.bytes);
        EXPECT_EQ(r.headerOk, c.headerOk);
        // Without the header no line is judged: the settings text holds a well-formed WON line,
        // yet gives neither a record nor a bad line.
        EXPECT_EQ(r.badLines, c.bad);
        EXPECT_EQ(r.progress.won, c.won);
    }
}

TEST(Campaign, ContinueAndNextFollowTheMenuOrder) {
    const std::vector<std::string> levels = CampaignLevels(CampaignMenu());
    ASSERT_EQ(levels, (std::vector<std::string>{"a.lev", "b.lev", "c.lev"}));
    struct Case {
        std::vector<std::string> won;
        std::string next;
    } cases[] = {
        {{}, "a.lev"}, {{"a.lev"}, "b.lev"}, {{"b.lev"}, "a.lev"}, {{"a.lev", "b.lev"}, "c.lev"},
        {{"x.lev", "a.lev"}, "b.lev"}, {{"a.lev", "b.lev", "c.lev"}, "a.lev"},  // all won: from the start again
    };
    for (const Case& c : cases) {
        CampaignProgress p;
        // Time and score are beside the point here; that a record exists is what makes a level
        // won.
        for (const std::string& l : c.won) p.RecordWin(l, 1, 1);
        // The first level without a win is chosen, not the one after the latest win: with only
        // b.lev won the answer is a.lev. A win outside the list, such as x.lev, changes nothing.
        EXPECT_EQ(ContinueLevel(levels, p), c.next) << ::testing::PrintToString(c.won);
    }
    EXPECT_EQ(ContinueLevel({}, CampaignProgress()), "");
    // Unlike ContinueLevel, LevelAfter does not wrap: the last level and an unknown one both give
    // an empty name, which is how the banner knows to return to the menu.
    EXPECT_EQ(LevelAfter(levels, "a.lev"), "b.lev");
    EXPECT_EQ(LevelAfter(levels, "c.lev"), "");
    EXPECT_EQ(LevelAfter(levels, "x.lev"), "");
    // An old menu (no values) has no campaign.
    std::vector<MenuPage> old = CampaignMenu();
    for (MenuItem& item : old[1].items) item.value.clear();
    EXPECT_TRUE(CampaignLevels(old).empty());
}

TEST(Campaign, TheGamesMenuHoldsTheSixLevelsInOrderAndKontynuuj) {
    const MenuData menu = ParseMenu(ReadFile(SourcePath("Data/menu.mnu")));
    EXPECT_EQ(CampaignLevels(menu.pages),
              (std::vector<std::string>{"Data/Levels/training.lev", "Data/Levels/arsenal.lev",
                                        "Data/Levels/warehouse.lev", "Data/Levels/outpost.lev",
                                        "Data/Levels/lab.lev", "Data/Levels/colosseum.lev"}));
    // Calling back() on an empty vector is undefined, so these two checks stop the test first.
    ASSERT_FALSE(menu.pages.empty());
    ASSERT_FALSE(menu.pages[0].items.empty());
    EXPECT_EQ(menu.pages[0].items.back().title, "Kontynuuj");
    EXPECT_EQ(menu.pages[0].items.back().action, "Play");
}

TEST_F(CampaignTest, TheLevelPageMarksWonLevelsWithTheirBest) {
    gProgress.RecordWin("b.lev", 83500, 4500);
    const auto& items = gGUI.menu.pages[1].items;
    EXPECT_EQ(MenuItemText(items[0].title, items[0].value, items[0].action), "Jeden");
    // 83500 ms is 83 whole seconds, shown as 1:23 with the half second dropped. The record is not
    // passed in; it is found in gProgress by the path in the action.
    EXPECT_EQ(MenuItemText(items[1].title, items[1].value, items[1].action), "Dwa: 1:23, 4500 pkt");
}

TEST_F(CampaignTest, KontynuujStartsTheFirstLevelNotWon) {
    gProgress.RecordWin("a.lev", 1, 1);
    gGUI.console.Execute("Play");
    EXPECT_EQ(started, std::vector<std::string>{"b.lev"});
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_EQ(gGUI.levelFile, "b.lev");
    // Without pages there are no campaign levels, so Play has nothing to start and answers with a
    // message.
    gGUI.menu.SetPages({});
    auto& h = gGUI.console.consoleHistory;
    gGUI.console.Execute("Play");
    EXPECT_EQ(h.back(), "Menu nie ma kampanii");
}

TEST_F(CampaignTest, AWinIsRecordedAndTheBannerLeadsToTheNextLevel) {
    const std::string dir = std::filesystem::current_path().string();
    SetProgressPath(dir + "/progress.ini");
    gGUI.console.Execute("Play");  // "Kontynuuj": the first level not won
    WinAfter(61000, 700);
    ASSERT_NE(gProgress.Find("a.lev"), nullptr);
    EXPECT_EQ(*gProgress.Find("a.lev"), (LevelRecord{"a.lev", 61000, 700}));
    EXPECT_EQ(ReadFile("progress.ini"), kHead + "WON=61000 700 a.lev\n");
    // No command started b.lev: the banner did, at the end of WinAfter. It is therefore the level
    // being played in the next part.
    EXPECT_EQ(started, (std::vector<std::string>{"a.lev", "b.lev"}));
    EXPECT_TRUE(gGUI.gameRunning);
    EXPECT_FALSE(gGUI.menu.IsVisible());

    // Paused time does not count: 5 s with the menu up, 2 s of play.
    gGUI.menu.Show();
    gFrameClock.lastFrameTick += 5000;
    PlayerNotices n;
    // This reading has to happen while the menu is still up, so that the 5000 ms are passed over
    // and only the later 2000 are counted.
    gGUI.ReadPlay(n);
    gGUI.menu.Hide();
    WinAfter(2000, 10);
    ASSERT_NE(gProgress.Find("b.lev"), nullptr);
    EXPECT_EQ(gProgress.Find("b.lev")->bestTimeMs, 2000u);

    // Won again slower but with a better score: the best of each stays.
    gGUI.console.Execute("LoadLevel a.lev");
    WinAfter(90000, 900);
    // The time stays at 61000 because 90000 is worse, while the score rises from 700 to 900.
    EXPECT_EQ(*gProgress.Find("a.lev"), (LevelRecord{"a.lev", 61000, 900}));
}

TEST_F(CampaignTest, AfterTheLastLevelOrOutsideTheCampaignTheMenuReturns) {
    // A level started by its own item or LoadLevel ends in the menu, as the
    // game always has; so does the campaign's last level.
    gProgress.RecordWin("a.lev", 1, 1);
    // With a.lev and b.lev won, Play in the last case picks c.lev, which has no level after it.
    gProgress.RecordWin("b.lev", 1, 1);
    struct Case {
        const char* command;
        const char* level;
    } cases[] = {{"LoadLevel a.lev", "a.lev"}, {"LoadLevel x.lev", "x.lev"}, {"Play", "c.lev"}};
    for (const Case& c : cases) {
        const char* level = c.level;
        SCOPED_TRACE(c.command);
        started.clear();
        gGUI.console.Execute(c.command);
        WinAfter(1000, 1);
        EXPECT_EQ(started, std::vector<std::string>{level});
        EXPECT_FALSE(gGUI.gameRunning);
        EXPECT_TRUE(gGUI.menu.IsVisible());
        // A win outside the campaign is recorded as well, although it does not affect which level
        // comes next.
        EXPECT_NE(gProgress.Find(level), nullptr);
    }
}

TEST_F(CampaignTest, ALostLevelIsNotRecorded) {
    gGUI.console.Execute("LoadLevel a.lev");
    levelOutcome = LevelOutcome::Lost;
    PlayerNotices n;
    gGUI.ReadPlay(n);
    for (int i = 0; i < 400 && gGUI.lost; ++i) gGUI.BannerStep();
    EXPECT_EQ(gProgress.Find("a.lev"), nullptr);
    // The single entry shows that the banner of a lost level starts nothing.
    EXPECT_EQ(started, std::vector<std::string>{"a.lev"});
    EXPECT_TRUE(gGUI.menu.IsVisible());
}

TEST_F(CampaignTest, ABrokenProgressFileIsLoggedOnceAndIgnored) {
    struct Case {
        const char* name;
        std::function<void()> make;
        size_t errors;
        size_t won;
    } cases[] = {
        {"missing", [] {}, 0, 0},
        {"garbage", [] { WriteFile("progress.ini", "\x01\x02\x03 nonsense\n=\n"); }, 1, 0},
        {"one bad line", [] { WriteFile("progress.ini", kHead + "WON=zz\nWON=1 2 a.lev\n"); }, 1, 1},
        {"a folder", [] { std::filesystem::create_directory("progress.ini"); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a file or a folder alike, so each case begins with nothing under that name.
        std::filesystem::remove_all("progress.ini");
        c.make();
        const auto errors = [] {
            size_t k = 0;
            for (const std::string& t : LogTexts())
                if (t.starts_with("[!]POSTEPY")) ++k;
            return k;
        };
        // The log keeps the lines of earlier cases, so the growth is compared and not the total.
        const size_t before = errors();
        ReadProgress();
        EXPECT_EQ(errors() - before, c.errors);
        // The folder case follows one that left a record, so the 0 there also shows that a failed
        // read does not keep the old progress.
        EXPECT_EQ(gProgress.won.size(), c.won);
    }
}

} // namespace
