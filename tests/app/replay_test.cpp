// A game recorded as its stream of player commands plays the same when the
// stream is replayed from the same level start and random seed: the ground
// for demos, automated play-throughs and key binding.
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "base/game_random.h"
#include "actors/player.h"
#include "app/entry.h"
#include "base/frame_clock.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "base/platform/key_codes.h"
#include "base/platform/platform.h"
#include "app/window_proc.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

struct EndState {
    float x, z, angle, health, armour;
    int32_t score, slot;
    bool operator==(const EndState&) const = default;
};

EndState Now() {
    return {gPlayer.body.position.x, gPlayer.body.position.z, gPlayer.angle, gPlayer.health,
            gPlayer.armour, gPlayer.notices.score, gPlayer.currentSlot};
}

class ReplayTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(chdir(SourcePath("").c_str()), 0);
        gFrameClock = FrameClock{};  // fps 0: every frame runs 60 steps
    }
    void TearDown() override {
        commandRecording = nullptr;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        GLTest::TearDown();
    }
    void Start() {
        gRandom.Seed(4242);
        gPlayerInput.Reset();
        StartLevel("Data/Levels/rooms.lev");
        ASSERT_TRUE(gLevel.IsLoaded());
        gGUI.menu.Hide();
        gGUI.console.consoleShown = false;
    }
    void Key(int code, bool down) {
        fake.Key(code, down);
        PlatformEvent ev;
        while (platform().PollEvent(ev)) WindowProc(ev);
    }
    // Frames as the main loop runs them, the mouse moved `dx` pixels right
    // before each (during play the pointer is captured: relative motion).
    void Frames(int count, int dx = 0) {
        for (int i = 0; i < count; ++i) {
            fake.motionX = dx;
            RunFrame();
        }
    }
};

TEST_F(ReplayTest, RecordedWalkReplaysToTheSameEndState) {
    Start();
    std::vector<PlayerCommand> recorded;
    commandRecording = &recorded;
    const EndState start = Now();
    Key(vk::kW, true);
    Frames(1);
    Frames(1, 150);  // a turn of 15 degrees, taken in the frame's first step
    Key(vk::kD, true);
    Key(vk::kDigit0 + 3, true);
    Frames(1);
    Key(vk::kW, false);
    Key(vk::kD, false);
    Key(vk::kRight, true);
    Key(vk::kCtrl, true);
    Frames(1);
    Key(vk::kRight, false);
    Key(vk::kS, true);
    Frames(2, -40);
    commandRecording = nullptr;
    const EndState recordedEnd = Now();

    // The walk went somewhere, turned both ways and chose a slot.
    ASSERT_EQ(recorded.size(), 6u * 60);
    ASSERT_TRUE(gGUI.gameRunning) << "the walk must stay inside the level, short of its goal";
    EXPECT_NE(recordedEnd, start);
    EXPECT_EQ(recordedEnd.slot, 3);
    int turnedSteps = 0;
    for (const PlayerCommand& c : recorded) turnedSteps += c.mouseTurn != 0;
    EXPECT_EQ(turnedSteps, 3) << "a frame of many steps takes the motion once";

    // A fresh start of the same level, and the commands alone: the keys
    // still held now must make no difference.
    Start();
    EXPECT_EQ(Now().x, start.x);
    for (const PlayerCommand& c : recorded) UpdateStep(c);
    EXPECT_EQ(Now(), recordedEnd);

    // And once more through the frames, the commands coming from a source
    // in place of the keys, which are still held and must not count.
    struct Playback : CommandSource {
        explicit Playback(const std::vector<PlayerCommand>& c) : commands(c) {}
        PlayerCommand Next() override { return next < commands.size() ? commands[next++] : PlayerCommand{}; }
        const std::vector<PlayerCommand>& commands;
        size_t next = 0;
    } playback(recorded);
    Start();
    commandSource = &playback;
    Frames(6);
    EXPECT_EQ(playback.next, recorded.size());
    EXPECT_EQ(Now(), recordedEnd);
    Key(vk::kS, false);
    Key(vk::kCtrl, false);
}

}  // namespace
