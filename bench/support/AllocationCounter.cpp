#include "support/AllocationCounter.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

// The C allocator is replaced by hooks that count and hand on to glibc's own allocator, which
// glibc exports for this under its __libc_ names; AddressSanitizer replaces the same functions
// itself, so there only operator new is hooked.
#if defined(__SANITIZE_ADDRESS__)
#define CORNERMART_HOOKS_C_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORNERMART_HOOKS_C_ALLOCATOR 0
#endif
#endif
#ifndef CORNERMART_HOOKS_C_ALLOCATOR
#define CORNERMART_HOOKS_C_ALLOCATOR 1
#endif

namespace {

std::atomic<bool> armed{false};
std::atomic<std::uint64_t> allocations{0};
bool tracing = false;
// Set while a call stack is written, so that an allocation the tracing makes is not traced.
thread_local bool writingTrace = false;

constexpr int TRACE_DEPTH = 64;

void WriteTrace() {
    writingTrace = true;
    void* frames[TRACE_DEPTH];
    const int depth = backtrace(frames, TRACE_DEPTH);
    static constexpr char HEADING[] = "counted allocation:\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, HEADING, sizeof(HEADING) - 1);
    // Writes straight to the descriptor: it allocates nothing.
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    writingTrace = false;
}

void CountAllocation() {
    if (!armed.load(std::memory_order_relaxed)) {
        return;
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing && !writingTrace) {
        WriteTrace();
    }
}

// Operator new takes its blocks from malloc; where malloc is hooked, that hook counts them.
void CountNew() {
    if constexpr (!CORNERMART_HOOKS_C_ALLOCATOR) {
        CountAllocation();
    }
}

void* Allocate(std::size_t size) {
    CountNew();
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountNew();
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace bench {

AllocationCounter::AllocationCounter() {
    assert(!armed.load() && "Only one AllocationCounter may be armed at a time");
    tracing = std::getenv("CORNERMART_TRACE_ALLOCATIONS") != nullptr;
    if (tracing) {
        // The first call loads the unwinder, which allocates: done here, before counting.
        void* frame = nullptr;
        backtrace(&frame, 1);
    }
    allocations.store(0, std::memory_order_relaxed);
    armed.store(true, std::memory_order_relaxed);
}

AllocationCounter::~AllocationCounter() {
    armed.store(false, std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::Count() const {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

#if CORNERMART_HOOKS_C_ALLOCATOR

extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
    CountAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    CountAllocation();
    return __libc_calloc(count, size);
}

// A realloc to nothing frees; any other may move the block, so it counts as an allocation.
void* realloc(void* block, std::size_t size) noexcept {
    if (size != 0) {
        CountAllocation();
    }
    return __libc_realloc(block, size);
}

void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, bytes);
}

void free(void* block) noexcept {
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    CountAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    const bool powerOfTwo = alignment != 0 && (alignment & (alignment - 1)) == 0;
    if (!powerOfTwo || alignment % sizeof(void*) != 0) {
        return EINVAL;
    }
    void* aligned = memalign(alignment, size);
    if (aligned == nullptr) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}

}  // extern "C"

#endif

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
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
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
