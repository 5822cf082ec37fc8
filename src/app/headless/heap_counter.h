// The program's heap-allocation count for --stats and the benchmarks: the global operator new
// is replaced (heap_counter.cpp) with one relaxed atomic increment per allocation, and an
// optional observer called after it (the benchmarks' backtraces of where allocations come
// from).
#pragma once

namespace app {

long long heapAllocationsSoFar();

// Called on every allocation from now on; null stops it. It must not allocate itself
// without guarding against its own re-entry.
using AllocationObserver = void (*)();
void setAllocationObserver(AllocationObserver observer);

}  // namespace app
