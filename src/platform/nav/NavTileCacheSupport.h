#pragma once

#include <cstddef>
#include <vector>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

// The three plug-ins a dtTileCache needs, kept alive as long as it.
class NavTileCacheSupport {
public:
    // Layers are stored as they are: a store's mesh is small, and decompressing would only
    // slow every re-carve.
    struct Uncompressed : dtTileCacheCompressor {
        int maxCompressedSize(int bufferSize) override { return bufferSize; }
        dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                          int maxCompressedSize, int* compressedSize) override;
        dtStatus decompress(const unsigned char* compressed, int compressedSize,
                            unsigned char* buffer, int maxBufferSize, int* bufferSize) override;
    };

    // A tile build makes many small temporary allocations and drops them all at the end
    // (reset); a bump allocator over one buffer, with the heap as overflow.
    struct ScratchAllocator : dtTileCacheAlloc {
        explicit ScratchAllocator(std::size_t capacity) : buffer(capacity) {}
        ~ScratchAllocator() override { reset(); }
        void reset() override;
        void* alloc(std::size_t size) override;
        void free(void*) override {}

        std::vector<unsigned char> buffer;
        std::size_t top = 0;
        std::vector<void*> overflow;
    };

    // Walkable polygons get our area number and the flag 1 << area, so an area mask is a
    // plain Detour include-flags filter.
    struct AreaFlags : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                     unsigned short* polyFlags) override;
    };

    Uncompressed compressor;
    ScratchAllocator allocator{512 * 1024};
    AreaFlags meshProcess;
};

}  // namespace engine
