#pragma once

#include <cstdint>

namespace bench {

// Counts the heap allocations the program makes while it is alive (armed): every operator new
// and every call into the C allocator (malloc, calloc, realloc, the aligned kinds), from any
// thread, so a library's own allocations are seen as well as the game's. The hooks stay in
// the benchmark binary for its whole run; unarmed they cost one relaxed load.
//
// With CORNERMART_TRACE_ALLOCATIONS set in the environment, each counted allocation also
// writes its call stack to stderr (addresses relative to the binary, for addr2line), to find
// where the allocations of a frame come from.
//
// Under AddressSanitizer the sanitizer owns the C allocator: only operator new is counted.
//
// One counter at a time: arming a second while one is armed is a mistake in the benchmark.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was armed.
    std::uint64_t Count() const;
};

}  // namespace bench
