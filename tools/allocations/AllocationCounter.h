#pragma once
// AllocationCounter: counts the heap allocations (global operator new) made on the thread
// that calls Start, between Start and Stop, for the tests and benchmarks that promise a
// frame allocates nothing; other threads (workers) are not the frame. Linking it replaces the
// global operator new and delete of the whole binary with counting ones over malloc and free,
// and (with glibc, outside the sanitizers, which own malloc) malloc and its kin for every
// library in the process, so a C library's allocations on the frame count too.
#include <cstdint>

namespace dm_tools {

class AllocationCounter {
public:
    static void Start();  // from zero
    static void Stop();
    static std::int64_t Count();
    // Whether C allocations (malloc, calloc, ...) are counted, not only operator new.
    static bool CountsCAllocations();
};

}  // namespace dm_tools
