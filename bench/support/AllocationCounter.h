#pragma once
// AllocationCounter: counts every heap allocation the program makes through operator new
// (the replacement operators live in AllocationCounter.cpp; a benchmark program that links
// it counts). Read the count before and after the code measured.
#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    // Allocations since the program started, on every thread.
    static std::uint64_t Count();
};

}  // namespace bench
