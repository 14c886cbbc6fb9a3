#ifndef OIVNORVNODES_BENCH_ALLOCATIONCOUNTER_H
#define OIVNORVNODES_BENCH_ALLOCATIONCOUNTER_H

#include <cstdint>

// What the heap handed out while counting was on.
struct AllocationTally {
    // malloc, calloc, realloc, aligned and operator new calls made outside
    // the GL driver: the scene graph's own, Coin's and the library's.
    std::int64_t allocations = 0;
    // Those made inside the GL driver (on any of its threads); counted apart
    // once separateDriver has been called. Mesa's llvmpipe allocates a few
    // blocks for every frame it draws, whatever the scene.
    std::int64_t driverAllocations = 0;
    // Bytes received by all of them, less the bytes freed meanwhile.
    std::int64_t bytes = 0;
};

// Counts every heap allocation of the process, on any thread, between start
// and stop. The benchmark program replaces the global operator new and the
// malloc family with counting versions; under AddressSanitizer, which
// replaces them itself, the sanitizer's allocation hooks count instead.
class AllocationCounter {
public:
    static void start();
    static AllocationTally stop();

    // From now on an allocation whose call stack passes through the GL
    // driver (the shared objects loaded for EGL and OpenGL) counts as the
    // driver's. Call it once the GL context exists.
    static void separateDriver();

    // Prints the call stack of every counted allocation outside the driver
    // to stderr: which call allocates in a frame that should not.
    static void traceAllocations(bool on);
};

#endif
