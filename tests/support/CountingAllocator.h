#pragma once
// CountingAllocator: counts every call of the global operator new in this program, for
// tests and benchmarks that pin how often a path allocates. Include it in exactly one
// source file of a program: it replaces the global operator new and delete. Not in a
// sanitizer build, whose own allocator must stay in place (Enabled() says which).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace testing_support {

class CountingAllocator {
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool Enabled() {
        return false;
    }
#else
    static constexpr bool Enabled() {
        return true;
    }
#endif
    static std::uint64_t Count() {
        return count_.load(std::memory_order_relaxed);
    }
    static void Counted() {
        count_.fetch_add(1, std::memory_order_relaxed);
    }

private:
    static inline std::atomic<std::uint64_t> count_{0};
};

}  // namespace testing_support

#if !defined(__SANITIZE_ADDRESS__)
// Out of line, so the compiler does not pair an inlined free() with a new expression.
__attribute__((noinline)) void* operator new(std::size_t size) {
    testing_support::CountingAllocator::Counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
