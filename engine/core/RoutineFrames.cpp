/*
 * Serves small frames from per-class free lists, carving new ones off the current block when a
 * list is empty. Release finds the class from the size alone, so it must be given the size that
 * Allocate was.
 */
#include "engine/core/RoutineFrames.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kBlock = 64 * 1024;

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    FreeFrame* free[kClasses] = {};
    char* next = nullptr;  // bump pointer in the newest block
    char* end = nullptr;
    std::vector<void*> blocks;
    // Pooled frames handed out and not yet given back; the destructor frees the blocks only when
    // this is 0.
    std::size_t live = 0;

    ~Pool() {
        // Frames still alive at thread exit (a world never torn down) keep their blocks.
        if (live != 0) return;
        for (void* block : blocks) ::operator delete(block);
    }

    void* Take(std::size_t cls) {
        ++live;
        if (FreeFrame* f = free[cls]) {
            free[cls] = f->next;
            return f;
        }
        const std::size_t size = (cls + 1) * kGranule;
        // The first call also lands here, as both pointers are null. A tail too short for this
        // class is left unused.
        if (static_cast<std::size_t>(end - next) < size) {
            next = static_cast<char*>(::operator new(kBlock));
            end = next + kBlock;
            blocks.push_back(next);
        }
        void* frame = next;
        next += size;
        return frame;
    }

    void Give(void* frame, std::size_t cls) {
        --live;
        auto* f = static_cast<FreeFrame*>(frame);
        f->next = free[cls];
        free[cls] = f;
    }
};

thread_local Pool pool;

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    if (!kPooled || size > kLargest || size == 0) return ::operator new(size);
    // Classes count from 0: 1 to 16 bytes give 0, 17 gives 1 and so 32 bytes in Take, 1024 gives
    // 63.
    return pool.Take((size - 1) / kGranule);
}

void RoutineFrames::Release(void* frame, std::size_t size) noexcept {
    if (!kPooled || size > kLargest || size == 0) {
        ::operator delete(frame);
        return;
    }
    pool.Give(frame, (size - 1) / kGranule);
}

}  // namespace engine
