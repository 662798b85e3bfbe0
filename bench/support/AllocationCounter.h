#pragma once

#include <cstdint>

// Counts the heap allocations of the whole benchmark program, so a benchmark can report how
// many a stretch of frames made. The count is a plain relaxed counter: cheap enough to leave
// on for the timing benchmarks of the same binary.
namespace bench {

std::uint64_t AllocationCount();

}  // namespace bench
