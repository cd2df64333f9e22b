/*
 * Runs a program to its end, finds the running executable's folder and makes scratch folders,
 * using POSIX calls and Linux's /proc. The functions share no state and report failure through
 * what they return: an outcome left at NotStarted, or an empty string.
 */
#include "base/platform/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

ChildOutcome RunChildProcess(const std::vector<std::string>& args) {
    ChildOutcome outcome;
    if (args.empty()) return outcome;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No PATH search happens here, so args[0] must be a path. The argv pointers borrow the strings
    // in `args`.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return outcome;
    int status = 0;
    // A signal handled in this process can interrupt the wait, so EINTR waits again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return outcome;
    if (WIFEXITED(status)) {
        outcome.end = ChildOutcome::End::Exited;
        outcome.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.end = ChildOutcome::End::Signalled;
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

std::string ExecutableDir() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    // readlink writes no terminator, so the length comes from n.
    const std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string MakePrivateTempDir(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return "";
    std::string name = (base / (prefix + "XXXXXX")).string();
    // mkdtemp makes the folder with mode 0700, failing rather than reusing
    // a name that exists.
    if (!mkdtemp(name.data())) return "";
    // mkdtemp has replaced the X's in place, so this is the real path.
    return name;
}
