// The counting global operator new and delete, every form. Linked into the program and the
// benchmarks (through their allocation counter) only, so the tests keep the standard ones.
#include "app/headless/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both atomics are constant-initialised, so allocations made by other static constructors before
// main already find them ready. Relaxed order is enough because no other data is published through
// them.
std::atomic<long long> allocations{0};
std::atomic<app::AllocationObserver> observer{nullptr};

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Loaded once into a local, so a setAllocationObserver(nullptr) on another thread cannot fall
    // between the test and the call.
    if (auto* o = observer.load(std::memory_order_relaxed)) o();
}

void* allocate(std::size_t n) {
    // Counted before the memory is asked for, so a failed request counts as well.
    count();
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
    count();
    auto al = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as C11 asks of aligned_alloc: 100
    // bytes at 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace app {
long long heapAllocationsSoFar() {
    return allocations.load(std::memory_order_relaxed);
}
void setAllocationObserver(AllocationObserver o) {
    observer.store(o, std::memory_order_relaxed);
}
}  // namespace app

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return allocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return allocateAligned(n, a);
}
// The non-throwing forms too, so every form pairs with the deletes below (a sanitizer's own
// non-throwing new would not).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The exception has to be caught here, since one leaving a noexcept function would end the
    // program.
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    // Forwards to the single-object form rather than counting itself, so one request counts once.
    return operator new(n, std::nothrow);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(n, a);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return operator new(n, a, std::nothrow);
}
// Memory from malloc and from aligned_alloc both goes back through free, so every delete form
// below does the same and ignores size and alignment.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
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
