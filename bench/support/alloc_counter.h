// Heap allocations made by the process so far (every operator new counts one), and an
// optional look at where they come from.
#pragma once

long long heapAllocations();

// With SPOOK_ALLOC_TRACE=N set, the next N allocations after this call print a backtrace
// to stderr (read it with addr2line or a symbolising build); without it, does nothing.
void traceNextAllocations();
void stopTracingAllocations();
// Between these two, allocations are traced against what is left of the last
// traceNextAllocations' count (so a benchmark can trace only the stretches it measures).
void resumeTracingAllocations();
void pauseTracingAllocations();
