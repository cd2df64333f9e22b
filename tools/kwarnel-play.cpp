// kwarnel-play LEVEL: plays one level and ends with it (the editor's play
// key runs it). Exit status 0 when the level was won, 3 when lost, 4 when
// the window was closed or the game quit first, 1 when the window or the
// level failed, 2 on a usage error. Run it from the game's folder.
#include <cstdio>
#include <string>

#include "edit/play_runner.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("--")) {
        std::fprintf(stderr, "usage: kwarnel-play LEVEL\n");
        return kPlayUsage;
    }
    return PlayLevelOnly(argv[1]);
}
