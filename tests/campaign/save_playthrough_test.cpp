// A play-through saved on the way: the outpost fought through by the
// scripted player in the real frames, its commands recorded, its state
// saved at several steps. Each save, loaded into a play started afresh and
// given the rest of the recorded commands, ends in the state the play
// never saved ended in, every byte of it.
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/entry.h"
#include "app/main_loop.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "play/play_state.h"
#include "play/save_game.h"
#include "support/autopilot.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "weapons/bullet.h"

namespace {

constexpr const char* kLevel = "Data/Levels/outpost.lev";
constexpr size_t kSaveEvery = 97;

class SavePlaythroughTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gFrameClock = FrameClock{};
        gFrameClock.fps = 60;  // one step a frame
    }
    void TearDown() override {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    static std::string State() {
        std::string body, why;
        EXPECT_TRUE(WritePlayState(gPlay, body, why)) << why;
        return body;
    }
    // Frames until `done` or `limit`, saving the state at the steps asked.
    template <class Done>
    void Frames(int limit, Done done) {
        for (int i = 0; i < limit && !done(); ++i) {
            RunFrame();
            if (recorded.size() % kSaveEvery == 0 && !gGUI.IsBannerShown() && levelOutcome == LevelOutcome::None)
                saves[recorded.size()] = State();
        }
    }
    std::vector<PlayerCommand> recorded;
    std::map<size_t, std::string> saves;
    Autopilot pilot;
};

TEST_F(SavePlaythroughTest, TheOutpostLoadedFromEverySaveEndsAsPlayedThrough) {
    gRandom.Seed(2026);
    StartLevel(kLevel);
    ASSERT_TRUE(gLevel.IsLoaded());
    gGUI.menu.Hide();
    gGUI.console.consoleShown = false;
    gPlayer.SetArmour(100);
    commandSource = &pilot;
    commandRecording = &recorded;
    size_t shotsInFlight = 0;
    for (uint32_t cell : {3u, 7u, 5u, 9u}) {
        pilot.GoTo(cell);
        Frames(4000, [&] { return pilot.Arrived(); });
    }
    pilot.Fight(20);
    pilot.GoTo(22);
    Frames(3000, [&] {
        shotsInFlight += gBulletList.Size();
        return gGUI.IsBannerShown();
    });
    commandRecording = nullptr;
    commandSource = nullptr;
    const std::string end = State();
    ASSERT_GE(saves.size(), 3u) << "saved on the way, " << recorded.size() << " steps";
    EXPECT_TRUE(gGUI.won) << "health " << gPlayer.health << " after " << recorded.size() << " steps";
    EXPECT_GT(shotsInFlight, 0u) << "shots flew in the fight";

    for (const auto& [at, body] : saves) {
        gPlay.Reset();
        StartLevel(kLevel);
        std::string why;
        ASSERT_TRUE(ReadPlayState(body, gPlay, true, why)) << at << ": " << why;
        for (size_t i = at; i < recorded.size(); ++i) UpdateStep(recorded[i]);
        EXPECT_EQ(State(), end) << "loaded at step " << at << " of " << recorded.size();
    }
}

}  // namespace
