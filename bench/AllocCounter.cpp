/*
 * Replaces the global operator new and delete so that benchmarks can read heap use. The replaced
 * forms share Allocate and Release, which keep two atomic totals; relaxed order is enough, as no
 * other data is published through them.
 */
#include "bench/AllocCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> bytesInUse{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a size of 0 asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) {
        // Counts the block's usable size, which may exceed the request. Release can ask for the
        // same figure from the pointer alone, so additions and subtractions match.
        bytesInUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}

void Release(void* p) {
    if (!p) return;
    bytesInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

std::size_t AllocCount() { return allocations.load(std::memory_order_relaxed); }
std::size_t HeapBytesInUse() { return bytesInUse.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
