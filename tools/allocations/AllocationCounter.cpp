#include "tools/allocations/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gCount{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace dm_tools {

void AllocationCounter::Start() {
    gCount = 0;
    gCounting = true;
}

void AllocationCounter::Stop() {
    gCounting = false;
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
