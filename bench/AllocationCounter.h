#pragma once
// Counts every allocation of the benchmark program, for the goals that say "no
// allocation". Include in exactly one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace tb::bench {
inline std::atomic<long> allocations{0};
}

// Counting allocations means replacing the global operators; GCC takes the pair for a
// mismatch it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    tb::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
