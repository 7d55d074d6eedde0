#pragma once
// RoutineFramePool: where the coroutine frames of timed routines live. A behaviour that
// awaits a nested routine on every step (a soldier's burst, a wait until it arrives)
// makes and frees a frame each time; the pool keeps freed frames by size, so after its
// first few steps a running game makes no heap allocation for them. Frames are sized in
// 64-byte classes up to 4 KiB; a larger one goes to the heap as usual. Each thread has its
// own pool (routines run on the main thread); it is never shrunk.
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
