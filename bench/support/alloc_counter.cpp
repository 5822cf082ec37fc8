// Replaces the global operator new and delete to count heap allocations for the benchmarks;
// kept apart from them so the compiler cannot pair their inlined calls with malloc and free.
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};
std::atomic<int> toTrace{0};
thread_local bool tracing = false;  // backtrace() itself may allocate

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (toTrace.load(std::memory_order_relaxed) <= 0 || tracing) return;
    tracing = true;
    toTrace.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    int n = backtrace(frames, 24);
    std::fputs("-- allocation\n", stderr);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    tracing = false;
}

}  // namespace

long long heapAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

void traceNextAllocations() {
    if (const char* n = std::getenv("SPOOK_ALLOC_TRACE")) toTrace = std::atoi(n);
}

void stopTracingAllocations() {
    toTrace = 0;
}

void* operator new(std::size_t n) {
    count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    count();
    std::size_t al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
