// The C library hands the freed top of its heap back to the system once it
// passes a threshold, and the next allocation then faults fresh pages in.
// Whether a frame or a load meets that depends on what else the process
// happens to hold at the top of the heap, not on its own work: measured
// in turn, the minimal frame met it on every frame (hundreds of fresh pages
// a frame, a third of its time), the engine's frame almost never. The
// benchmarks that compare the engine with a minimal program keep freed
// memory for reuse, so that neither side is measured with it.
#pragma once

#include <malloc.h>

inline void KeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, 1 << 30); }

// Set once for the whole benchmark binary that includes this, before any
// benchmark runs, so that no figure depends on which ran first.
[[maybe_unused]] inline const bool kFreedMemoryKept = [] {
    KeepFreedMemory();
    return true;
}();
