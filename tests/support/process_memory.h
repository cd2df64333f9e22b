// What the long runs (the soak, the monkey) need of their own process:
// its resident size, and its libraries kept loaded for a leak check.
#pragma once

// Mesa unloads its driver when the context goes, before a leak checker
// looks; what the driver kept would then have no library name for a
// suppression to match. Every library loaded by now is kept to the end.
void KeepLoadedLibraries();
// The process's resident size in KiB; -1 when it cannot be read.
long ResidentKiB();
