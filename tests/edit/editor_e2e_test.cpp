// The real kwarnel-edit driven with real X input events (xdotool) on the
// tests' X server: a room drawn with the mouse, the start and the exit put
// down with keys, the level saved. The file it wrote must pass the game's
// loader without an error line and the checker, and a player walking from
// the start must reach the exit and win. Then the play key: the game runs
// the level in its own window and the editor takes over again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/player.h"
#include "app/entry.h"
#include "base/frame_clock.h"
#include "base/game_random.h"
#include "base/log_file.h"
#include "app/main_loop.h"
#include "base/text.h"
#include "check/check.h"
#include "edit/editor.h"
#include "edit/level_writer.h"
#include "support/autopilot.h"
#include "support/fixtures.h"
#include "ui/gui.h"
#include "world/level.h"

namespace {

// The output of a shell command, its last line feed dropped.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

class EditorE2E : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is not installed";
        std::filesystem::create_directory_symlink(SourcePath("Data"), "Data");
    }
    void TearDown() override {
        if (editor > 0) {
            // The whole group: the timer, the editor and a game it started.
            kill(-editor, SIGKILL);
            waitpid(editor, nullptr, 0);
        }
        GLTest::TearDown();
    }

    // The editor in the scratch folder, under a kill timer, its messages
    // into editor.out.
    void StartEditor(const std::string& level) {
        editor = fork();
        ASSERT_GE(editor, 0);
        if (editor == 0) {
            setpgid(0, 0);
            const int out = open("editor.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            setenv("KWARNEL_NO_DIALOGS", "1", 1);
            execlp("timeout", "timeout", "-s", "KILL", "150", KWARNEL_EDIT_TOOL, "--size", "800x600", level.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(WaitFor("kwarnel-edit: ready")) << ReadFile("editor.out");
        window = Output("xdotool search --name '^Kwarnel Edit$' | head -n 1");
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(Xdo("windowfocus " + window));
        // The layout the editor computes for its window and level.
        Editor shape(NewLevel(8, 8), "");
        shape.Layout(800, 600);
        layout = shape.layout;
    }
    // Waits (at most about a minute) until the editor has printed `line`.
    // or, with `times`, printed it that many times in all.
    bool WaitFor(const std::string& line, int times = 1) {
        for (int i = 0; i < 600; ++i) {
            const std::string out = ReadFile("editor.out");
            int found = 0;
            for (size_t at = out.find(line + "\n"); at != std::string::npos; at = out.find(line + "\n", at + 1))
                ++found;
            if (found >= times) return true;
            usleep(100000);
        }
        return false;
    }
    bool Xdo(const std::string& args) { return std::system(("xdotool " + args).c_str()) == 0; }
    // Window pixels of a grid point, in cells from the grid's top left.
    std::string At(float col, float row) {
        return std::to_string(int(layout.left + col * layout.cell)) + " " +
               std::to_string(int(layout.top + row * layout.cell));
    }
    void MoveTo(float col, float row) { ASSERT_TRUE(Xdo("mousemove --window " + window + " " + At(col, row))); }
    // A drag with the left button along a grid line, from one point to another.
    void Drag(float c0, float r0, float c1, float r1) {
        MoveTo(c0, r0);
        ASSERT_TRUE(Xdo("mousedown 1"));
        MoveTo((c0 + c1) / 2, (r0 + r1) / 2);
        MoveTo(c1, r1);
        ASSERT_TRUE(Xdo("mouseup 1"));
        ASSERT_TRUE(WaitFor("kwarnel-edit: Walls drawn", ++drags)) << ReadFile("editor.out");
    }
    // A key pressed over the centre of a cell.
    void KeyOver(uint32_t col, uint32_t row, const std::string& key) {
        MoveTo(float(col) + 0.5f, float(row) + 0.5f);
        ASSERT_TRUE(Xdo("key " + key));
    }

    pid_t editor = -1;
    int drags = 0;
    std::string window;
    GridLayout layout;
};

TEST_F(EditorE2E, ARoomDrawnWithTheMouseIsSavedAndPlayedToItsExit) {
    StartEditor("room.lev");  // no such file yet: a new 8 x 8 level to be saved there
    // A room of 3 x 3 cells (rows and columns 2 to 4) inside the level's
    // outer walls; its door in the middle of its bottom side (column 3).
    Drag(2.1f, 2, 4.9f, 2);  // top
    Drag(2, 2.1f, 2, 4.9f);  // left
    Drag(5, 2.1f, 5, 4.9f);  // right
    Drag(2.1f, 5, 2.9f, 5);  // bottom, left of the door
    Drag(4.1f, 5, 4.9f, 5);  // bottom, right of the door
    KeyOver(3, 3, "p");      // the start in the middle of the room, looking along -z (toward the door)
    ASSERT_TRUE(WaitFor("kwarnel-edit: Start placed"));
    KeyOver(3, 7, "x");      // the exit at the bottom row, outside the room
    ASSERT_TRUE(WaitFor("kwarnel-edit: Exit placed (win flag 2)"));
    ASSERT_TRUE(Xdo("key ctrl+s"));
    ASSERT_TRUE(WaitFor("kwarnel-edit: Saved room.lev; the check passes")) << ReadFile("editor.out");

    // The file: read by the editor's reader and checked by the checker.
    LevelData d;
    std::string why;
    ASSERT_TRUE(LoadLevelFile("room.lev", d, why)) << why;
    auto cell = [](uint32_t col, uint32_t row) { return row * 8 + col; };
    EXPECT_EQ(d.header.playerStartPos, cell(3, 3));
    EXPECT_EQ(d.header.winFlags & kGoalInBlock, kGoalInBlock);
    EXPECT_EQ(d.header.winBlock, cell(3, 7));
    // The room's walls, each from both sides, and the door open.
    EXPECT_EQ(d.wallBits[cell(2, 2)], 2 | 4);
    EXPECT_EQ(d.wallBits[cell(3, 1)], 1);
    EXPECT_EQ(d.wallBits[cell(4, 4)], 1 | 8);
    EXPECT_EQ(d.wallBits[cell(5, 4)], 4);
    EXPECT_EQ(d.wallBits[cell(3, 4)], 0);
    EXPECT_EQ(d.wallBits[cell(3, 5)], 0);
    EXPECT_EQ(d.wallBits[cell(2, 5)], 2);
    CheckReport report;
    EXPECT_TRUE(CheckLevel("room.lev", report).clean);
    for (const CheckProblem& p : report.problems) ADD_FAILURE() << FormatProblem(p);

    // The game's loader: no error line. Then a player walks to the exit.
    const std::string log = dir + "/main.log";
    WriteFile(log, "");
    gLogFile.fileName = log;
    gFrameClock = FrameClock{};
    gRandom.Seed(2026);
    StartLevel("room.lev");
    ASSERT_TRUE(gLevel.IsLoaded());
    for (const std::string& t : LogTexts(log)) EXPECT_NE(t.rfind("[!]", 0), 0u) << utf8FromCp1250(t);
    gGUI.menu.Hide();
    gGUI.console.consoleShown = false;
    // The way out leads through the door: no straight line to the exit.
    const std::vector<uint32_t> way = FindRoute(cell(3, 3), cell(3, 7));
    ASSERT_FALSE(way.empty());
    Autopilot pilot;
    commandSource = &pilot;
    pilot.GoTo(cell(3, 7));
    gFrameClock.fps = 60;
    for (int step = 0; step < 3000 && !gGUI.won; ++step) RunFrame();
    commandSource = nullptr;
    EXPECT_TRUE(gGUI.won) << "the player stands at " << gPlayer.body.position.x << ", "
                          << gPlayer.body.position.z;

    // The play key: with the start put on the exit the level is won at
    // once; the game runs it in a window of its own, and when its banner
    // is over the editor takes over again and says how it ended.
    KeyOver(3, 7, "p");
    ASSERT_TRUE(WaitFor("kwarnel-edit: Start placed", 2));
    ASSERT_TRUE(Xdo("key F5"));
    ASSERT_TRUE(WaitFor("kwarnel-edit: Played: won")) << ReadFile("editor.out");
    // The game's own log names the scratch file it played.
    EXPECT_NE(ReadFile("main.log").find("kwarnel-edit-play-"), std::string::npos);
    // The editor still answers, and Ctrl+Q ends it normally. The game's
    // window took the keyboard; without a window manager to hand it back,
    // the test gives it to the editor as one would.
    ASSERT_TRUE(Xdo("windowfocus " + window));
    ASSERT_TRUE(Xdo("key ctrl+q"));
    int status = -1;
    for (int i = 0; i < 100 && waitpid(editor, &status, WNOHANG) == 0; ++i) usleep(100000);
    editor = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
