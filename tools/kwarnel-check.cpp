// kwarnel-check: checks the game's data files; see RunCheckTool
// (check/check.h) and `kwarnel-check --help`.
#include <iostream>
#include <string>
#include <vector>

#include "check/check.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = RunCheckTool(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
