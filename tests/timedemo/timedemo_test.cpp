// The timedemo: its command file format, and the determinism check: the
// same level, commands and seed end in the same player state on every run,
// whether the frames are drawn or not. The tool runs as its own process,
// headless under the test display, on a short stretch of the shipped demo.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_commands.h"
#include "support/fixtures.h"

namespace {

struct ToolRun {
    int code = -1;
    std::string out;
};

// Runs the tool in the current (scratch) directory on the repository's data.
ToolRun Timedemo(const std::string& args) {
    setenv("KWARNEL_NO_DIALOGS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the game's sounds open, and play to nowhere
    const std::string cmd = std::string("timeout -s KILL 120 ") + KWARNEL_TIMEDEMO_TOOL + " --data " +
                            SourcePath("") + " " + args + " 2>&1";
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The line that starts with `key`, or "".
std::string LineOf(const std::string& out, const std::string& key) {
    size_t at = out.rfind("\n" + key);
    at = out.compare(0, key.size(), key) == 0 ? 0 : (at == std::string::npos ? at : at + 1);
    if (at == std::string::npos) return "";
    return out.substr(at, out.find('\n', at) - at);
}

TEST(DemoCommandsTest, RunsExpandIntoStepsAndAPressIsOnlyTheRunsFirstStep) {
    const DemoCommands d = ParseDemoCommands("# walk, then fire\n\n3 FL 1.5 - 2\r\n2 - 0 pr -1\n");
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.steps.size(), 5u);
    EXPECT_EQ(d.steps[0].moveFlags, kMoveForward | kMoveLeft);
    EXPECT_EQ(d.steps[0].slot, 2);
    EXPECT_EQ(d.steps[1].slot, -1) << "a slot is chosen once";
    EXPECT_EQ(d.steps[2].mouseTurn, 1.5f);
    EXPECT_TRUE(d.steps[3].firePressed && d.steps[3].fireHeld && d.steps[3].turnRight);
    EXPECT_FALSE(d.steps[4].firePressed);
    EXPECT_TRUE(d.steps[4].fireHeld) << "the trigger stays held after the press";
}

TEST(DemoCommandsTest, BadLinesAreRefusedWithTheirNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "no steps"},
        {"# only a comment\n", "no steps"},
        {"1 F 0 -\n", "line 1: expected: count moves turn keys slot"},
        {"\n2 X 0 - -1\n", "line 2: unknown move letter X"},
        {"1 F 0 q -1\n", "line 1: unknown key letter q"},
        {"0 F 0 - -1\n", "line 1: count out of range 1..1000000"},
        {"2000000 F 0 - -1\n", "line 1: count out of range 1..1000000"},
        {"1 F 0 - -1 extra\n", "line 1: unexpected text after the slot: extra"},
        {"1 F zero - -1\n", "line 1: expected: count moves turn keys slot"},
    };
    for (const auto& c : cases) {
        const DemoCommands d = ParseDemoCommands(c.text);
        EXPECT_EQ(d.error, c.error) << c.text;
        EXPECT_TRUE(d.steps.empty()) << c.text;
    }
}

class TimedemoTest : public EngineTest {};

TEST_F(TimedemoTest, SameCommandsAndSeedEndTheSameDrawnOrNot) {
    const std::string shortRun = "--steps 240 --size 160x120";
    // Drawing is the slow part: one drawn run, compared with two undrawn
    // ones, shows the end state depends on neither the frames nor the run.
    const ToolRun first = Timedemo(shortRun), second = Timedemo(shortRun + " --no-render");
    const ToolRun undrawn = Timedemo(shortRun + " --no-render");
    ASSERT_EQ(first.code, 0) << first.out;
    const std::string end = LineOf(first.out, "end ");
    ASSERT_NE(end, "") << first.out;
    EXPECT_NE(LineOf(first.out, "frames 240 seconds "), "") << first.out;
    EXPECT_NE(LineOf(first.out, "peak_rss_kb "), "") << first.out;
    EXPECT_NE(first.out.find(", sound on\n"), std::string::npos) << first.out;
    EXPECT_EQ(LineOf(second.out, "end "), end);
    EXPECT_EQ(LineOf(undrawn.out, "end "), end);
    EXPECT_NE(LineOf(undrawn.out, "frames 0 "), "") << undrawn.out;

    // The demo does something: one step in, the player stands elsewhere.
    const ToolRun oneStep = Timedemo("--steps 1 --no-render");
    ASSERT_EQ(oneStep.code, 0) << oneStep.out;
    EXPECT_NE(LineOf(oneStep.out, "end "), end);
    // The whole demo, twice undrawn with another seed: the stream starts
    // over past its end, and the seed given is the one used.
    const ToolRun longer = Timedemo("--steps 900 --no-render --seed 7");
    ASSERT_EQ(longer.code, 0) << longer.out;
    EXPECT_NE(LineOf(longer.out, "end "), "");
    EXPECT_EQ(LineOf(Timedemo("--steps 900 --no-render --seed 7").out, "end "), LineOf(longer.out, "end "));
}

// The hints and the fight's feedback are only drawn: the same run with
// them drawn ends exactly where it ends without, and they did show.
TEST_F(TimedemoTest, FeedbackDrawnChangesNothingOfThePlay) {
    const std::string run = "--steps 450 --seed 7 --size 80x60";
    const ToolRun plain = Timedemo(run), shown = Timedemo(run + " --feedback");
    ASSERT_EQ(plain.code, 0) << plain.out;
    ASSERT_EQ(shown.code, 0) << shown.out;
    ASSERT_NE(LineOf(plain.out, "end "), "") << plain.out;
    EXPECT_EQ(LineOf(shown.out, "end "), LineOf(plain.out, "end "));
    long hits = 0, shots = 0, enemyShots = 0, tints = 0;
    ASSERT_EQ(std::sscanf(LineOf(shown.out, "feedback ").c_str(),
                          "feedback hit_marks %ld shot_flashes %ld enemy_flashes %ld tints %ld", &hits, &shots,
                          &enemyShots, &tints),
              4)
        << shown.out;
    EXPECT_GT(hits, 0);
    EXPECT_GT(shots, 0);
    EXPECT_GT(enemyShots, 0);
    EXPECT_GT(tints, 0);
    // Recorded alike whether drawn or not.
    EXPECT_EQ(LineOf(shown.out, "feedback "), LineOf(plain.out, "feedback "));
}

// Saved and loaded into a play started afresh, at steps where shots fly
// and where the fight is on: the end is the run's without it, and so is
// every byte of the state (its digest), drawn or not.
TEST_F(TimedemoTest, SavedAndLoadedOnTheWayTheDemoEndsTheSame) {
    const ToolRun straight = Timedemo("--steps 900 --no-render");
    ASSERT_EQ(straight.code, 0) << straight.out;
    const std::string end = LineOf(straight.out, "end "), state = LineOf(straight.out, "state ");
    ASSERT_NE(end, "");
    ASSERT_EQ(state.size(), 6u + 16u) << straight.out;
    for (const char* reload : {"1,139,400,777", "899"}) {
        const ToolRun r = Timedemo(std::string("--steps 900 --no-render --reload-at ") + reload);
        ASSERT_EQ(r.code, 0) << reload << "\n" << r.out;
        EXPECT_EQ(LineOf(r.out, "end "), end) << reload;
        EXPECT_EQ(LineOf(r.out, "state "), state) << reload;
    }
    const ToolRun drawn = Timedemo("--steps 900 --size 160x120 --reload-at 300");
    EXPECT_EQ(LineOf(drawn.out, "state "), state) << drawn.out;
    // The digest tells runs apart: another seed plays another game.
    EXPECT_NE(LineOf(Timedemo("--steps 900 --no-render --seed 5").out, "state "), state);
}

TEST_F(TimedemoTest, BadArgumentsAndFilesExitWithTwoAndSayWhy) {
    WriteFile("bad.demo", "5 F 0 - -1\n1 F 0 x -1\n");
    const struct {
        std::string args, message;
    } cases[] = {
        {"--steps 0", "bad step count 0"},
        {"--size 640", "bad size 640"},
        {"--frobnicate 1", "unknown option --frobnicate"},
        {"--seed", "missing value after --seed"},
        {"--reload-at 5,x", "bad step list 5,x"},
        {"--demo " + dir + "/bad.demo", "bad.demo: line 2: unknown key letter x"},
        {"--demo " + dir + "/none.demo", "cannot open " + dir + "/none.demo"},
        {"--level Data/Levels/none.lev --no-render", "cannot load level Data/Levels/none.lev"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Timedemo(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(LineOf(r.out, "end "), "") << c.args;
    }
}

}  // namespace
