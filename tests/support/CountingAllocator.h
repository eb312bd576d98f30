#pragma once
// A counting global allocator: every operator new adds one to AllocationCount(). Put
// KOLVAR_DEFINE_COUNTING_ALLOCATOR() in exactly one source file of an executable.

#include <atomic>
#include <cstdlib>
#include <new>

namespace KolvarTest {
inline std::atomic<long>& AllocationCount() {
    static std::atomic<long> count{0};
    return count;
}
}  // namespace KolvarTest

// GCC sees free() on memory from the replaced operator new and warns; malloc is what that
// operator new returns, so the pairing is right.
#define KOLVAR_DEFINE_COUNTING_ALLOCATOR()                                     \
    _Pragma("GCC diagnostic push")                                             \
        _Pragma("GCC diagnostic ignored \"-Wmismatched-new-delete\"") void*    \
        operator new(std::size_t n) {                                          \
        KolvarTest::AllocationCount().fetch_add(1, std::memory_order_relaxed); \
        if (void* p = std::malloc(n ? n : 1)) return p;                        \
        throw std::bad_alloc();                                                \
    }                                                                          \
    void* operator new[](std::size_t n) {                                      \
        return operator new(n);                                                \
    }                                                                          \
    void operator delete(void* p) noexcept {                                   \
        std::free(p);                                                          \
    }                                                                          \
    void operator delete(void* p, std::size_t) noexcept {                      \
        std::free(p);                                                          \
    }                                                                          \
    void operator delete[](void* p) noexcept {                                 \
        std::free(p);                                                          \
    }                                                                          \
    void operator delete[](void* p, std::size_t) noexcept {                    \
        std::free(p);                                                          \
    }                                                                          \
    _Pragma("GCC diagnostic pop")
