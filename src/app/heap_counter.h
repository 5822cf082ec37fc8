// The program's heap-allocation count for --stats: the global operator new is replaced in
// the program only (heap_counter.cpp), with one relaxed atomic increment per allocation.
#pragma once

namespace app {

long long heapAllocationsSoFar();

}  // namespace app
