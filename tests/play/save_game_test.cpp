// Saving and loading a game in progress: a loaded save plays on to the bit
// as the game never saved would have; a save that no longer fits (another
// version, a changed level, cut short, damaged, not a save) is refused
// with its line and the game running before goes on untouched.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/demo_commands.h"
#include "app/entry.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "base/comfort_settings.h"
#include "base/platform/key_codes.h"
#include "base/game_random.h"
#include "base/log_file.h"
#include "base/text.h"
#include "base/settings.h"
#include "play/outcome.h"
#include "play/play_state.h"
#include "play/save_game.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "ui/save_slots.h"
#include "weapons/bullet.h"

namespace {

constexpr const char* kLevel = "Data/Levels/colosseum.lev";

class SaveGameTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        gLogFile.Open(dir + "/main.log", " - Kwarnel Log");  // stays in the scratch folder
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gGUI.levelStarter = StartLevel;
        SetSaveFolder(dir + "/saves");
        demo = LoadDemoCommands("bench/demos/colosseum.demo");
        ASSERT_EQ(demo.error, "");
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    void Start(const std::string& level = kLevel) {
        gRandom.Seed(4242);
        StartLevel(level);
        ASSERT_TRUE(gLevel.IsLoaded());
        ASSERT_TRUE(gGUI.gameRunning);
    }
    // Steps `from` up to `to` of the demo (which starts over past its end).
    void Play(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) UpdateStep(demo.steps[i % demo.steps.size()]);
    }
    static std::string State() {
        std::string body, why;
        EXPECT_TRUE(WritePlayState(gPlay, body, why)) << why;
        return body;
    }
    static bool ConsoleSays(const std::string& start) {
        for (const std::string& line : gGUI.console.consoleHistory)
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }
    DemoCommands demo;
};

// The demo twice round, saved at steps where shots and explosions fly,
// loaded into a play started afresh and played to the end: the end state
// is the uninterrupted run's, every byte of it.
TEST_F(SaveGameTest, ASaveLoadedIntoAFreshPlayEndsAsTheRunNeverSaved) {
    const size_t end = 2 * demo.steps.size();
    Start();
    Play(0, end);
    const std::string uninterrupted = State();
    ASSERT_GT(gPlay.steps, 0u);

    size_t withShots = 0, withEffects = 0;
    for (size_t at : {size_t(1), size_t(100), size_t(139), size_t(260), size_t(331), size_t(450), size_t(555)}) {
        gPlay.Reset();
        Start();
        Play(0, at);
        withShots += gBulletList.Size() > 0;
        withEffects += gEffectList.Count() > 0;
        const std::string path = dir + "/at" + std::to_string(at) + ".sav";
        ASSERT_TRUE(SaveGameFile(path)) << at << ": " << gGUI.console.consoleHistory.back();
        const std::string saved = State();

        // Another play in between, then the save into a play started from nothing.
        Play(at, at + 50);
        gPlay.Reset();
        ResetGameState();
        gLogFile.Open(dir + "/main.log", " - Kwarnel Log");
        ASSERT_TRUE(gGLWindow.Create("Kwarnel test", kSize, kSize, false));
        gGUI.levelStarter = StartLevel;
        ASSERT_TRUE(LoadGameFile(path)) << at;
        EXPECT_EQ(State(), saved) << "loaded as saved, at step " << at;
        EXPECT_EQ(gPlay.steps, at);
        Play(at, end);
        EXPECT_EQ(State(), uninterrupted) << "saved at step " << at;
    }
    EXPECT_GT(withShots, 1u) << "saved with projectiles in flight";
    EXPECT_GT(withEffects, 1u) << "saved with effects alive";
}

// Every fault of a file is found before anything is believed: the magic,
// the version, the closing checksum, the header's counts; and a body whose
// checksum was forged to match is still read whole on a scratch play.
TEST_F(SaveGameTest, BrokenFilesAreRefusedByTheParserWithTheirReason) {
    Start();
    Play(0, 200);
    std::string body, why;
    ASSERT_TRUE(WritePlayState(gPlay, body, why));
    SaveHeader h;
    h.levelPath = kLevel;
    h.levelName = gLevel.GetName();
    h.files = LevelFiles(kLevel);
    ASSERT_GT(h.files.size(), 2u) << "the level, its definitions and their models";
    const std::string good = FormatSave(h, body);
    const ParsedSave parsed = ParseSave(good);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.header, h);
    EXPECT_EQ(parsed.body, body);

    // The same bytes with the closing checksum made to fit again.
    const auto resealed = [](std::string bytes) {
        bytes.resize(bytes.size() - 8);
        const uint64_t sum = SaveChecksum(bytes);
        for (int i = 0; i < 8; ++i) bytes.push_back(char(sum >> (8 * i)));
        return bytes;
    };
    const auto u64 = [](uint64_t v) {
        std::string b;
        for (int i = 0; i < 8; ++i) b.push_back(char(v >> (8 * i)));
        return b;
    };
    // The header alone, without the body's size, the body and the checksum.
    const std::string header = good.substr(0, good.size() - 8 - body.size() - 8);
    std::string otherVersion = good;
    otherVersion[8] = 2;
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "to nie jest zapis gry"},
        {"random", "\x13\x99 not a save at all, just some bytes", "to nie jest zapis gry"},
        {"magic alone", "KWRNSAVE", "zapis ucięty lub uszkodzony"},
        {"cut in the header", good.substr(0, 40), "zapis ucięty lub uszkodzony"},
        {"cut in the body", good.substr(0, good.size() / 2), "zapis ucięty lub uszkodzony"},
        {"last byte gone", good.substr(0, good.size() - 1), "zapis ucięty lub uszkodzony"},
        {"a byte changed", good.substr(0, 300) + char(good[300] ^ 1) + good.substr(301), "zapis ucięty lub uszkodzony"},
        {"another version", resealed(otherVersion), "zapis innej wersji gry (2)"},
        {"body longer than its size", resealed(header + u64(body.size()) + body + "x" + u64(0)), "zapis uszkodzony"},
        {"body size past the end", resealed(header + u64(body.size() + 1) + body + u64(0)), "zapis uszkodzony"},
    };
    for (const auto& c : cases) {
        const ParsedSave p = ParseSave(c.bytes);
        EXPECT_FALSE(p.ok) << c.what;
        EXPECT_EQ(utf8FromCp1250(p.error), c.error) << c.what;
    }

    // Bodies the checksum cannot tell from good ones: read whole first.
    const struct {
        const char* what;
        std::string body;
    } bodies[] = {
        {"cut", body.substr(0, body.size() - 3)},
        {"a byte too many", body + "x"},
        {"not a number", [&] {
             std::string b = body;
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(&b[0], &nan, 4);  // the game speed
             return b;
         }()},
        {"an outcome of no kind", [&] {
             std::string b = body;
             b[4 + 1 + 4 + 1 + 4 + 8 + 8] = 7;
             return b;
         }()},
    };
    for (const auto& c : bodies) {
        PlayState scratch;
        EXPECT_FALSE(ReadPlayState(c.body, scratch, false, why)) << c.what;
        EXPECT_NE(why, "") << c.what;
    }
    PlayState scratch;
    EXPECT_TRUE(ReadPlayState(body, scratch, false, why)) << why;
}

// A save of a level whose file changed since, or that is not a save at
// all: refused with its line on the console and in the log, and the game
// played before goes on as it was.
TEST_F(SaveGameTest, ASaveThatNoLongerFitsIsRefusedAndTheGameGoesOn) {
    const std::string level = dir + "/arena.lev";
    WriteFile(level, ReadFile(kLevel));
    Start(level);
    Play(0, 120);
    const std::string path = dir + "/arena.sav";
    ASSERT_TRUE(SaveGameFile(path));
    EXPECT_TRUE(ConsoleSays(cp1250("Zapisano grę: ") + path));
    Play(120, 300);
    const std::string before = State();

    WriteFile(level, ReadFile(kLevel) + "\n# changed\n");
    EXPECT_FALSE(LoadGameFile(path));
    EXPECT_TRUE(ConsoleSays(cp1250("Nie można wczytać gry ") + path + cp1250(": plik zmienił się od zapisu: ") + level));
    bool logged = false;
    for (const std::string& line : LogTexts(dir + "/main.log"))
        logged |= line.find(cp1250("plik zmienił się od zapisu: ") + level) != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(State(), before) << "the game played before is untouched";
    EXPECT_TRUE(gGUI.gameRunning);

    WriteFile(dir + "/junk.sav", "KWRNSAVE and then nothing of a save");
    EXPECT_FALSE(LoadGameFile(dir + "/junk.sav"));
    EXPECT_TRUE(ConsoleSays(cp1250("Nie można wczytać gry ") + dir + cp1250("/junk.sav: zapis ucięty lub uszkodzony")));
    EXPECT_FALSE(LoadGameFile(dir + "/none.sav"));
    EXPECT_EQ(State(), before);
    Play(300, 301);  // and it still steps
    EXPECT_NE(State(), before);
}

// Saving is for a level in play: not before one, not once it is decided.
// The slots show what they hold.
TEST_F(SaveGameTest, SavingNeedsALevelInPlayAndTheSlotsShowWhatTheyHold) {
    EXPECT_EQ(SlotText(1), "pusty");
    EXPECT_FALSE(SaveToSlot(1)) << "no level yet";
    EXPECT_TRUE(ConsoleSays(cp1250("Nie można zapisać gry: żadna gra nie trwa")));

    Start();
    Play(0, 30);
    gGUI.levelPlayMs = 75000;
    gGUI.console.Print("SaveGame 2", true);
    EXPECT_EQ(access((dir + "/saves/save2.sav").c_str(), R_OK), 0);
    const std::string text = SlotText(2);
    EXPECT_EQ(text.rfind(gLevel.GetName().substr(0, 12) + " ", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 5), " 1:15") << text;
    EXPECT_EQ(SlotText(3), "pusty");
    gGUI.console.Print("SaveGame 9", true);
    EXPECT_TRUE(ConsoleSays(cp1250("Miejsce zapisu od 0 (szybki zapis) do 3")));

    // Typed in the console as a player types, key by key: "Zap" fills in
    // the save's name, "Zal" the load's.
    Console& c = gGUI.console;
    c.consoleShown = true;
    const std::string saved = State();
    c.OnText("Zap3");
    EXPECT_EQ(c.consoleInput, "Zapisz 3");
    c.OnKey(vk::kEnter);
    EXPECT_EQ(access((dir + "/saves/save3.sav").c_str(), R_OK), 0);
    Play(30, 60);
    ASSERT_NE(State(), saved);
    c.OnText("Zal3");
    EXPECT_EQ(c.consoleInput, "Zaladuj 3");
    c.OnKey(vk::kEnter);
    EXPECT_EQ(State(), saved) << "the typed load put the saved play back";
    c.consoleShown = false;

    RecordOutcome(true);
    EXPECT_FALSE(SaveToSlot(kQuickSlot));
    EXPECT_TRUE(ConsoleSays(cp1250("Nie można zapisać gry: poziom jest już rozstrzygnięty")));
    EXPECT_EQ(access(SlotPath(kQuickSlot).c_str(), R_OK), -1);
}

// With STATELOG the log carries the play's state line every that many
// steps, and two runs are compared by these lines: a play loaded from a
// save must log the very lines the run that went on without the load
// logged, and its load line must be its save line. The lines must also
// tell plays apart: no two steps of a moving play share one.
TEST_F(SaveGameTest, AfterALoadTheStateLinesAreThoseOfTheRunWithoutIt) {
    const auto stateLines = [this](size_t skip) {
        std::vector<std::string> found;
        for (const std::string& line : LogTexts(dir + "/main.log"))
            if (line.rfind("STAN( krok ", 0) == 0) found.push_back(line);
        return std::vector<std::string>(found.begin() + std::min(skip, found.size()), found.end());
    };
    gComfort.stateLogSteps = 25;
    Start();
    Play(0, 50);
    EXPECT_EQ(stateLines(0).size(), 2u) << "steps 25 and 50";
    const std::string path = dir + "/lines.sav";
    ASSERT_TRUE(SaveGameFile(path));
    const std::vector<std::string> saved = stateLines(2);
    ASSERT_EQ(saved.size(), 1u) << "the save's own line";
    EXPECT_EQ(saved[0].rfind("STAN( krok 50 ): ", 0), 0u) << saved[0];
    Play(50, 150);
    const std::vector<std::string> straight = stateLines(3);
    ASSERT_EQ(straight.size(), 4u) << "steps 75, 100, 125 and 150";
    for (size_t i = 0; i < straight.size(); ++i)
        for (size_t j = i + 1; j < straight.size(); ++j) EXPECT_NE(straight[i], straight[j]);

    ASSERT_TRUE(LoadGameFile(path));
    EXPECT_EQ(stateLines(7), saved) << "the load's line";
    Play(50, 150);
    EXPECT_EQ(stateLines(8), straight);
    gComfort.stateLogSteps = 0;
}

}  // namespace

// Every speed the console sets is a game's: a play saved running
// backwards, stopped, or at the fastest speed either way loads with it.
TEST_F(SaveGameTest, EverySpeedTheConsoleSetsLoadsBack) {
    for (float speed : {-2.0f, -1000.0f, 1000.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        gPlay.Reset();
        Start();
        gSettings.gameSpeed = speed;
        Play(0, 20);
        const std::string path = dir + "/speed.sav";
        ASSERT_TRUE(SaveGameFile(path));
        gSettings.gameSpeed = 1;
        EXPECT_TRUE(LoadGameFile(path)) << gGUI.console.consoleHistory.back();
        EXPECT_EQ(gSettings.gameSpeed, speed);
    }
    gSettings.gameSpeed = 1;
}
