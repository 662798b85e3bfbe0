/*
 * Serves small blocks from per-size pools and sends larger requests to the global heap. A request
 * first reuses a released block, then cuts the next one from the class's current slab, and opens a
 * new slab when that runs short. Slabs are kept for good.
 */
#include "platform/core/ComponentAllocator.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t GRANULE = 16;
constexpr std::size_t LARGEST_POOLED = 1024;
constexpr std::size_t SLAB_BYTES = 64 * 1024;

// Lives inside the released block itself, so the list needs no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* freeList = nullptr;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
};

struct Pools {
    std::array<SizeClass, LARGEST_POOLED / GRANULE + 1> classes{};
    std::vector<std::unique_ptr<std::byte[]>> slabs;
};

Pools& AllPools() {
    // Never destroyed: components of static objects may be released during shutdown.
    static Pools* pools = new Pools();
    return *pools;
}

// Rounds up to whole granules: 40 bytes give (40 + 15) / 16 = 3, a 48-byte block.
std::size_t ClassOf(std::size_t size) {
    return (size + GRANULE - 1) / GRANULE;
}

}  // namespace

void* ComponentAllocator::Allocate(std::size_t size) {
    if (size > LARGEST_POOLED) {
        return ::operator new(size);
    }
    Pools& pools = AllPools();
    SizeClass& sizeClass = pools.classes[ClassOf(size)];
    if (FreeBlock* block = sizeClass.freeList) {
        sizeClass.freeList = block->next;
        return block;
    }
    const std::size_t blockBytes = ClassOf(size) * GRANULE;
    // Compared as a distance: a class with no slab yet has a null cursor, and null plus an
    // offset is undefined.
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.cursor) < blockBytes) {
        // Any tail of the previous slab too short for a block is left unused.
        pools.slabs.push_back(std::make_unique<std::byte[]>(SLAB_BYTES));
        sizeClass.cursor = pools.slabs.back().get();
        sizeClass.end = sizeClass.cursor + SLAB_BYTES;
    }
    void* memory = sizeClass.cursor;
    sizeClass.cursor += blockBytes;
    return memory;
}

void ComponentAllocator::Release(void* memory, std::size_t size) {
    if (!memory) {
        return;
    }
    if (size > LARGEST_POOLED) {
        ::operator delete(memory);
        return;
    }
    SizeClass& sizeClass = AllPools().classes[ClassOf(size)];
    auto* block = static_cast<FreeBlock*>(memory);
    // Last released is first reused; this write overwrites the start of the old contents.
    block->next = sizeClass.freeList;
    sizeClass.freeList = block;
}

}  // namespace engine
