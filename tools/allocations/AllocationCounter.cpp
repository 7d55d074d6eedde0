#include "tools/allocations/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DM_COUNT_C_ALLOCATIONS 0
#elif defined(__GLIBC__)
#define DM_COUNT_C_ALLOCATIONS 1
#else
#define DM_COUNT_C_ALLOCATIONS 0
#endif

#if DM_COUNT_C_ALLOCATIONS
// glibc's own allocator under its internal names: the definitions below take the public
// names for the whole process (libraries included) and count before passing on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}
#endif

namespace {

// Only the thread that called Start counts: the frame's. Workers (the clip library's, a
// sound device's mixer, the GL driver's) allocate on their own time.
thread_local bool tCounting = false;
std::atomic<std::int64_t> gCount{0};

inline void Counted() {
    if (tCounting) gCount.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
#if !DM_COUNT_C_ALLOCATIONS
    Counted();  // otherwise malloc counts it
#endif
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

bool AllocationCounter::CountsCAllocations() {
    return DM_COUNT_C_ALLOCATIONS != 0;
}

}  // namespace dm_tools

#if DM_COUNT_C_ALLOCATIONS
// The C allocations too, so what a C library (OpenAL, HarfBuzz, the GL driver) allocates on
// the frame thread counts as well. Freeing needs nothing of ours: these are glibc's blocks.
extern "C" {
void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (size) Counted();  // growing may move the block; shrinking to nothing frees it
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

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
