// Heap allocations made by the process so far (every operator new counts one).
#pragma once

long long heapAllocations();
