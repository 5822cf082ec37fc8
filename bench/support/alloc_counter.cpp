// The benchmarks' view of the program's counting operator new (app/heap_counter.cpp, linked
// in with this file), with backtraces of the allocations SPOOK_ALLOC_TRACE asks for.
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/headless/heap_counter.h"

namespace {

std::atomic<int> toTrace{0};
thread_local bool tracing = false;  // backtrace() itself may allocate

void trace() {
    if (toTrace.load(std::memory_order_relaxed) <= 0 || tracing) return;
    tracing = true;
    if (toTrace.fetch_sub(1, std::memory_order_relaxed) <= 1) app::setAllocationObserver(nullptr);
    void* frames[24];
    int n = backtrace(frames, 24);
    std::fputs("-- allocation\n", stderr);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    tracing = false;
}

}  // namespace

long long heapAllocations() {
    return app::heapAllocationsSoFar();
}

void traceNextAllocations() {
    const char* n = std::getenv("SPOOK_ALLOC_TRACE");
    toTrace = n ? std::atoi(n) : 0;
    if (toTrace > 0) app::setAllocationObserver(&trace);
}

void stopTracingAllocations() {
    toTrace = 0;
    app::setAllocationObserver(nullptr);
}

void resumeTracingAllocations() {
    if (toTrace > 0) app::setAllocationObserver(&trace);
}

void pauseTracingAllocations() {
    app::setAllocationObserver(nullptr);
}
