#pragma once

#include <cstddef>

namespace engine {

// Memory for components, in slabs per size class. Components made one after another sit
// next to each other, so the per-frame walk over thousands of behaviours reads memory in
// order instead of hopping across the heap. Single-threaded, like the rest of the world.
class ComponentAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size);
};

}  // namespace engine
