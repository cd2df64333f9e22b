// The game process the editor's play key starts, and the status line the
// editor shows when it ends: a program that never started, one that exited
// and one killed by a signal are each told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform/child_process.h"
#include "edit/play_runner.h"

namespace {

TEST(PlayProcess, HowTheChildEndedIsToldApartAndShown) {
    using End = ChildOutcome::End;
    struct Case {
        std::vector<std::string> args;
        ChildOutcome outcome;
        std::string line;
    };
    // The shell dumps no core for the signals it sends itself.
    const auto sh = [](const std::string& script) {
        return std::vector<std::string>{"/bin/sh", "-c", "ulimit -c 0; " + script};
    };
    const Case cases[] = {
        {sh("exit 0"), {End::Exited, 0, 0}, "Played: won"},
        {sh("exit 3"), {End::Exited, 3, 0}, "Played: lost"},
        {sh("exit 4"), {End::Exited, 4, 0}, "Played: closed before the end"},
        {sh("exit 1"), {End::Exited, 1, 0}, "Played: the level did not start (see main.log)"},
        {sh("exit 2"), {End::Exited, 2, 0}, "Played: the game ended with status 2"},
        {sh("kill -SEGV $$"), {End::Signalled, 0, 11}, "Played: the game crashed (signal 11)"},
        {sh("kill -ABRT $$"), {End::Signalled, 0, 6}, "Played: the game crashed (signal 6)"},
        {sh("kill -KILL $$"), {End::Signalled, 0, 9}, "Played: the game crashed (signal 9)"},
        {{"no-such-folder/kwarnel-play", "x.lev"}, {End::NotStarted, 0, 0}, "Could not run RUNNER"},
        {{}, {End::NotStarted, 0, 0}, "Could not run RUNNER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no arguments") : c.args.back());
        const ChildOutcome got = RunChildProcess(c.args);
        EXPECT_EQ(got.end, c.outcome.end);
        EXPECT_EQ(got.exitStatus, c.outcome.exitStatus);
        EXPECT_EQ(got.signal, c.outcome.signal);
        EXPECT_EQ(PlayedLine(got, "RUNNER"), c.line);
    }
}

}  // namespace
