#pragma once
// AllocationCounter: counts the heap allocations (global operator new) made on the thread
// that calls Start, between Start and Stop, for the tests and benchmarks that promise a
// frame allocates nothing; other threads (workers) are not the frame. Linking it replaces the
// global operator new and delete of the whole binary with counting ones over malloc and free.
#include <cstdint>

namespace dm_tools {

class AllocationCounter {
public:
    static void Start();  // from zero
    static void Stop();
    static std::int64_t Count();
};

}  // namespace dm_tools
