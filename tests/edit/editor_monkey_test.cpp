// The editor's monkey: seeded random clicks, drags, keys (shortcuts, Ctrl
// chords, undo and redo), typing into its prompts, resizes, saves, opens and
// the play key, on the editor's own state and answers as its program feeds
// them. Every level saved must load in the game by the data checker's
// verdict, and must start in the game (the level start the play key's game
// uses) and run a few frames. The seed of a failing run is in its trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "actors/actor_list.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "base/platform/key_codes.h"
#include "check/check.h"
#include "edit/editor.h"
#include "edit/editor_app.h"
#include "edit/level_writer.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

class EditorMonkey : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A copy, not a link: a save the monkey names must never reach the
        // repository's own files.
        std::filesystem::copy(SourcePath("Data"), "Data", std::filesystem::copy_options::recursive);
    }

    // What the tool says of a saved level, as kwarnel-edit's own check.
    static std::string ToolCheck(const std::string& path) {
        CheckReport report;
        const CheckVerdict verdict = CheckLevel(path, report);
        if (report.problems.empty()) return "";
        return (verdict.loads ? "" : "the game will not load it: ") + FormatProblem(report.problems.front());
    }

    // The level the editor just wrote: the checker's verdict, then the
    // game's own level start and a few frames of play.
    void PlayInGame(const std::string& file, uint64_t seed, int action) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(action) + ", " + file);
        CheckReport report;
        const CheckVerdict verdict = CheckLevel(file, report);
        EXPECT_TRUE(verdict.loads) << (report.problems.empty() ? "" : FormatProblem(report.problems.front()));
        ++checked;
        if (!verdict.loads) return;
        StartLevel(file);
        EXPECT_TRUE(gLevel.IsLoaded());
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
        gFrameClock.fps = 60;
        for (int i = 0; i < 5; ++i) RunFrame();
        ++played;
    }

    int checked = 0, played = 0;
};

// The keys the editor answers to, and a few it does not.
int AnyKey(std::mt19937_64& rng) {
    static const int keys[] = {vk::kA + 'P' - 'A', vk::kA + 'X' - 'A', vk::kA + 'L' - 'A', vk::kA + 'E' - 'A',
                               vk::kA + 'O' - 'A', vk::kA + 'H' - 'A', vk::kA + 'A' - 'A', vk::kA + 'M' - 'A',
                               vk::kA + 'R' - 'A', vk::kA + 'Z' - 'A', vk::kA + 'Y' - 'A', vk::kA + 'S' - 'A',
                               vk::kA + 'N' - 'A', vk::kA + 'Q' - 'A', vk::kA + 'T' - 'A', vk::kA + 'W' - 'A',
                               vk::kDigit0 + 1, vk::kDigit0 + 3, vk::kDigit0 + 5, vk::kDigit0 + 9, vk::kDigit0,
                               vk::kTab, vk::kDelete, vk::kBackspace, vk::kEnter, vk::kEscape, vk::kLeft,
                               vk::kRight, vk::kUp, vk::kDown, vk::kHome, vk::kEnd, vk::kF5, vk::kF1,
                               vk::kPageUp, vk::kSpace};
    if (rng() % 30 == 0) return int(rng() % 256);
    return keys[rng() % (sizeof keys / sizeof keys[0])];
}

// Typing into a prompt: file names in the scratch folder (never a path
// out of it), numbers, and noise.
std::string AnyText(std::mt19937_64& rng) {
    static const char* texts[] = {"a.lev", "b.lev", "sub/c.lev", "Data", "", "1", "-5", "999999", "x", " ", "room"};
    if (rng() % 4 == 0) {
        std::string t(1 + rng() % 8, 'a');
        for (char& c : t) c = char('a' + rng() % 26);
        return t;
    }
    return texts[rng() % (sizeof texts / sizeof texts[0])];
}

// Found by the monkey (seeds 2 and 5): a texture typed into the prompt
// that names no file was taken, and every level saved after it failed to
// load in the game. The prompt now keeps such a name out, as it keeps out
// one with a blank.
TEST_F(EditorMonkey, TheTexturePromptRefusesANameThatIsNoFile) {
    Editor e(NewLevel(3, 3), "t.lev");
    e.Layout(800, 600);
    const std::string wall = e.level.textures[0];
    for (const char* typed : {"Data/Textures/missing.tga", "Data/Textures", "wall.tgasub"}) {
        SCOPED_TRACE(typed);
        e.KeyDown(vk::kA + 'T' - 'A');
        e.Text("t");  // the key's own character, which the prompt does not take
        e.KeyUp(vk::kA + 'T' - 'A');
        ASSERT_TRUE(e.prompt);
        e.Text(typed);  // replaces the selected text
        e.KeyDown(vk::kEnter);
        e.KeyUp(vk::kEnter);
        EXPECT_TRUE(e.prompt) << "a refused texture keeps the prompt open";
        EXPECT_EQ(e.level.textures[0], wall);
        EXPECT_NE(e.status.find("Texture refused"), std::string::npos) << e.status;
        e.KeyDown(vk::kEscape);
        e.KeyUp(vk::kEscape);
        ASSERT_FALSE(e.prompt);
    }
    // A texture that is there is taken, and the next prompt opens.
    e.KeyDown(vk::kA + 'T' - 'A');
    e.Text("t");
    e.Text("Data/Textures/wall.tga");
    e.KeyDown(vk::kEnter);
    EXPECT_EQ(e.level.textures[0], "Data/Textures/wall.tga");
    ASSERT_TRUE(e.prompt);
    EXPECT_EQ(e.prompt->label, "ceiling texture: ");
}

TEST_F(EditorMonkey, RandomEditingSavesOnlyLevelsTheGameLoads) {
    const uint64_t seeds[] = {1, 2, 3, 4, 5, 6};
    for (uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 rng(seed);
        gRandom.Seed(uint32_t(seed));
        Editor e(NewLevel(2 + uint32_t(rng() % 10), 2 + uint32_t(rng() % 10)), "monkey.lev");
        e.savePath = "monkey.lev";
        int width = 800, height = 600;
        e.Layout(width, height);
        bool down = false;
        for (int action = 0; action < 1500; ++action) {
            const auto x = float(int(rng() % (width + 40)) - 20), y = float(int(rng() % (height + 40)) - 20);
            switch (rng() % 12) {
            case 0:
            case 1: e.MouseMove(x, y); break;
            case 2:
                if (down) e.MouseUp(vk::kLeftButton, x, y);
                else e.MouseDown(rng() % 5 ? vk::kLeftButton : vk::kRightButton, x, y);
                down = !down;
                break;
            case 3:
            case 4:
            case 5: {
                const int k = AnyKey(rng);
                e.MouseMove(x, y);
                e.KeyDown(k);
                e.KeyUp(k);
                break;
            }
            case 6: {  // a Ctrl chord: undo, redo, save, open, resizes
                static const int chords[] = {vk::kA + 'Z' - 'A', vk::kA + 'Y' - 'A', vk::kA + 'S' - 'A',
                                             vk::kA + 'O' - 'A', vk::kLeft, vk::kRight, vk::kUp, vk::kDown};
                const int k = chords[rng() % (sizeof chords / sizeof chords[0])];
                e.KeyDown(vk::kCtrl);
                e.KeyDown(k);
                e.KeyUp(k);
                e.KeyUp(vk::kCtrl);
                break;
            }
            case 7: e.Text(AnyText(rng)); break;
            case 8:
                if (rng() % 4 == 0) {
                    width = int(rng() % 1200);
                    height = int(rng() % 900);
                    e.Layout(width, height);
                }
                break;
            case 9: e.Undo(); break;
            case 10: e.Redo(); break;
            default: {
                const int k = rng() % 2 ? vk::kShift : vk::kCtrl;  // a modifier held into what follows
                if (rng() % 2) e.KeyDown(k);
                else e.KeyUp(k);
            }
            }
            // The program's part: the requests, as kwarnel-edit carries them out.
            switch (e.TakeRequest()) {
            case Editor::Request::Save: {
                const std::string before = e.path;
                SaveRequested(e, ToolCheck);
                if (e.status.rfind("Saved ", 0) == 0) PlayInGame(e.savePath, seed, action);
                (void)before;
                break;
            }
            case Editor::Request::Open: {
                LevelData level;
                std::string why;
                if (LoadLevelFile(e.openPath, level, why)) e.Replace(std::move(level), e.openPath);
                break;
            }
            case Editor::Request::Play: {
                std::string why;
                if (SaveLevelFile("play.lev", e.level, why)) PlayInGame("play.lev", seed, action);
                else ADD_FAILURE() << "the play key's scratch level was not written: " << why;
                break;
            }
            case Editor::Request::Quit:
            case Editor::Request::None: break;
            }
        }
        if (down) e.MouseUp(vk::kLeftButton, 0, 0);
    }
    // The seeds must reach the saves and the play key, or the test shows
    // nothing about them.
    EXPECT_GT(checked, 0);
    EXPECT_GT(played, 0);
}

}  // namespace
