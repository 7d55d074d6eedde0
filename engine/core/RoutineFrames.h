#pragma once
// RoutineFrames: where routine coroutine frames live. Frames are handed out from 64 KiB
// blocks in size classes of 16 bytes (up to 1 KiB; larger ones come from the heap), and
// a freed frame goes back on its class's list, so starting a routine allocates nothing
// once as many have run at once before, and frames started together sit together.
// One pool per thread: a routine's frame is made and freed on its World's thread.
// Sanitizer builds use the heap for every frame, so a use after free is still caught.
#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
