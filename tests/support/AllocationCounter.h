#pragma once
// Counts heap allocations while asked to, for tests of "no allocation per frame". The
// replacement covers the whole test program, so include this in exactly one of its
// source files; it only counts between CountAllocations::Start and allocations().
#include <atomic>
#include <cstdlib>
#include <new>

namespace tb::test {

class CountAllocations {
public:
    static void Start() {
        count() = 0;
        counting() = true;
    }
    // Stops counting and gives the count.
    static long Stop() {
        counting() = false;
        return count();
    }
    static std::atomic<bool>& counting() {
        static std::atomic<bool> on{false};
        return on;
    }
    static std::atomic<long>& count() {
        static std::atomic<long> n{0};
        return n;
    }
};

namespace detail {
// Kept out of line so that a debugger can stop on a counted allocation.
[[gnu::noinline]] inline void Counted() { CountAllocations::count().fetch_add(1, std::memory_order_relaxed); }
inline void* Allocate(std::size_t n) {
    if (CountAllocations::counting().load(std::memory_order_relaxed)) Counted();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace detail

}  // namespace tb::test

void* operator new(std::size_t n) { return tb::test::detail::Allocate(n); }
void* operator new[](std::size_t n) { return tb::test::detail::Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too, so that every plain delete meets memory from malloc.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (tb::test::CountAllocations::counting().load(std::memory_order_relaxed)) tb::test::detail::Counted();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
