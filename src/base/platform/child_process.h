// Starting another program and waiting for it: the editor plays the level
// being edited in a game process of its own, so that the game starts from
// a fresh state every time and a crash in it never takes the editor along.
#pragma once

#include <string>
#include <vector>

// How a child process ended. A program that never started and one killed by
// a signal both have no exit status, and the caller tells them apart.
struct ChildOutcome {
    enum class End { NotStarted, Exited, Signalled };
    End end = End::NotStarted;
    int exitStatus = 0;  // when Exited
    int signal = 0;      // when Signalled: the signal's number
    bool operator==(const ChildOutcome&) const = default;
};

// Runs `args[0]` with the arguments `args` (no shell), in the same working
// directory and environment, and waits for it to end.
ChildOutcome RunChildProcess(const std::vector<std::string>& args);

// The folder of the running executable (no trailing slash), or "" when it
// cannot be told.
std::string ExecutableDir();

// Creates a new folder only this user may enter, in the system's folder
// for temporary files, named `prefix` and a random tail, and returns its
// path; "" when it cannot. A scratch file inside it has a name no one else
// can guess or take first.
std::string MakePrivateTempDir(const std::string& prefix);
