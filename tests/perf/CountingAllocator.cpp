/*
 * Replaces the global operator new and delete so that heap allocations can be counted between
 * Start and Stop. The forms of new defined here go through Allocate, which bumps one process-wide
 * counter while the flag is up, so allocations on other threads count too. Memory comes from
 * malloc or aligned_alloc, which is why each delete can pass it to free whatever its size or
 * alignment.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gCount{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (gCounting.load(std::memory_order_relaxed)) gCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would report as bad_alloc.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 40 bytes at alignment 32 become 64.
    if (alignment > alignof(std::max_align_t))
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return std::malloc(size);
}
} // namespace

namespace perftest {
void CountingAllocator::Start() {
    // Zeroed before the flag goes up, so no counted allocation is wiped.
    gCount = 0;
    gCounting = true;
}
long CountingAllocator::Stop() {
    gCounting = false;
    return gCount.load();
}
long CountingAllocator::Count() { return gCount.load(); }
} // namespace perftest

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, std::size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, std::size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
