/*
 * Pins libraries already in the process and reads its resident page count from /proc.
 */
#include "support/process_memory.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>

void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD loads nothing new; it only lets RTLD_NODELETE mark the library already
            // there.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    // With 4096-byte pages, 500 pages give 2000 KiB.
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}
