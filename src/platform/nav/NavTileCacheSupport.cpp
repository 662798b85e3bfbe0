/*
 * Supplies what dtTileCache asks of its user: a compressor that merely copies, a scratch allocator
 * for tile builds, and a step that gives polygons their area and flags. The allocator hands out
 * memory from its buffer until reset, which ends the life of every block at once.
 */
#include "platform/nav/NavTileCacheSupport.h"

#include <cstring>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include "platform/nav/NavMesh.h"

namespace engine {

dtStatus NavTileCacheSupport::Uncompressed::compress(const unsigned char* buffer, int bufferSize,
                                                     unsigned char* compressed,
                                                     int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavTileCacheSupport::Uncompressed::decompress(const unsigned char* compressed,
                                                       int compressedSize, unsigned char* buffer,
                                                       int maxBufferSize, int* bufferSize) {
    // Data is stored unpacked, so the stored size is also the size the output buffer must hold.
    if (compressedSize > maxBufferSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void NavTileCacheSupport::ScratchAllocator::reset() {
    // Rewinding gives the whole buffer back; only the overflow blocks came from the heap and need
    // freeing.
    top = 0;
    for (void* block : overflow) {
        dtFree(block);
    }
    overflow.clear();
}

void* NavTileCacheSupport::ScratchAllocator::alloc(std::size_t size) {
    constexpr std::size_t ALIGNMENT = 16;
    // Rounds up to a multiple of 16, so each block starts at a multiple of 16 from the buffer's
    // start: 20 becomes 35 with its low four bits cleared, which is 32.
    const std::size_t rounded = (size + ALIGNMENT - 1) & ~(ALIGNMENT - 1);
    if (top + rounded <= buffer.size()) {
        void* block = buffer.data() + top;
        top += rounded;
        return block;
    }
    void* block = dtAlloc(rounded, DT_ALLOC_TEMP);
    if (block) {
        overflow.push_back(block);
    }
    return block;
}

void NavTileCacheSupport::AreaFlags::process(dtNavMeshCreateParams* params,
                                             unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Renumbered before the flag is set, as the flag follows from the final area number.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = NavMesh::WALKABLE_AREA;
        }
        // Area 3 gets flag 8. Flags have 16 bits, so an area of 16 or more gets none, and an
        // include-flags filter never lets it through.
        polyFlags[i] = polyAreas[i] < 16 ? static_cast<unsigned short>(1u << polyAreas[i]) : 0;
    }
}

}  // namespace engine
