#include "tools/allocations/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Only the thread that called Start counts: the frame's. Workers (the clip library's, a
// sound device's mixer, the GL driver's) allocate on their own time.
thread_local bool tCounting = false;
std::atomic<std::int64_t> gCount{0};

void* Allocate(std::size_t size) {
    if (tCounting) gCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace dm_tools {

void AllocationCounter::Start() {
    gCount = 0;
    tCounting = true;
}

void AllocationCounter::Stop() {
    tCounting = false;
}

std::int64_t AllocationCounter::Count() {
    return gCount.load();
}

}  // namespace dm_tools

// Kept out of line in their own file, so callers never see malloc pair with delete.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too: libraries (the GL driver's JIT) allocate with them and free with
// plain delete, which must then be ours as well.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
