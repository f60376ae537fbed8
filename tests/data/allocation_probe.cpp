// Replaces the global allocation functions of the test program with ones that note the size.
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t>& LargestSeen() {
    static std::atomic<std::size_t> largest{0};
    return largest;
}

std::atomic<std::size_t>& AllocationCount() {
    static std::atomic<std::size_t> count{0};
    return count;
}

void* Allocate(std::size_t size) {
    AllocationCount().fetch_add(1, std::memory_order_relaxed);
    std::size_t seen = LargestSeen().load(std::memory_order_relaxed);
    while (size > seen && !LargestSeen().compare_exchange_weak(seen, size)) {
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The standard library's temporary buffers (stable_sort) use these; left to the runtime, they
// would hand out blocks that the replaced delete frees with the wrong allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace grubnik::data::testing {

AllocationProbe::AllocationProbe() : countAtStart_(AllocationCount().load()) {
    LargestSeen().store(0);
}

std::size_t AllocationProbe::Count() const {
    return AllocationCount().load() - countAtStart_;
}

std::size_t AllocationProbe::Largest() const {
    return LargestSeen().load();
}

}  // namespace grubnik::data::testing
