/*
 * Recycles coroutine frames through free lists, one per size class. Free pushes a frame on the
 * list of its class and Allocate pops the one freed last, so both must be given the same size.
 */
#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeFrame {
    FreeFrame* next;
};

// The freed frames of each size class, as a list through the frames themselves.
struct Pool {
    std::array<FreeFrame*, kClasses> free{};

    ~Pool() {
        for (FreeFrame* head : free) {
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local Pool pool;

std::size_t ClassOf(std::size_t size) {
    // Rounds up: 1 to 64 bytes give class 1, 65 gives 2, and 4096 gives 64, the last one pooled.
    return (size + kClass - 1) / kClass;  // 1-based; 0 for an empty frame
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    if (FreeFrame* frame = pool.free[c - 1]) {
        pool.free[c - 1] = frame->next;
        return frame;
    }
    // Takes the whole class size, as the frame may later serve a larger request of its class.
    return ::operator new(c* kClass);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!frame) return;
    if (c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = pool.free[c - 1];
    pool.free[c - 1] = free;
}

}  // namespace engine
