/*
 * Keeps a pointer to the installed platform without owning it; asking before one is set aborts.
 */
#include "base/platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    if (!current) {
        std::fputs("kwarnel: no platform installed\n", stderr);
        std::abort();
    }
    return *current;
}

void SetPlatform(Platform* p) { current = p; }
