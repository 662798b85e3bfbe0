#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Bounds.h"

namespace engine {

// A broad phase over the x/z plane: items are binned by the square cells their bounds cover,
// the cells hashed into a table rebuilt from scratch on each Build (cheap for hundreds of
// items, and nothing to keep in step when things move). Items sharing a table slot are only
// candidates; the caller tests their bounds. An item wider than MAX_CELLS_PER_ITEM cells is
// kept aside and offered to every query.
class UniformGrid {
public:
    static constexpr int MAX_CELLS_PER_ITEM = 64;

    float CellSize() const { return cellSize; }
    // [Limit: > 0]; non-positive values are ignored.
    void SetCellSize(float metres);

    // Item i has bounds[i].
    void Build(const std::vector<Bounds>& bounds);
    // Calls visit(item) for every item that may touch `area`; an item can come more than once.
    // An area wider than MAX_CELLS_PER_ITEM cells is offered every item instead.
    template <class Visit>
    void Query(const Bounds& area, Visit&& visit) const;

private:
    struct CellRange {
        int minX, minZ, maxX, maxZ;
        bool wide;  // more than MAX_CELLS_PER_ITEM cells, or not finite
    };
    CellRange RangeOf(const Bounds& bounds) const;
    std::uint32_t SlotOf(int cellX, int cellZ) const;

    float cellSize = 2.0f;
    std::uint32_t slotMask = 0;
    std::vector<std::uint32_t> slotStart;  // items of slot s: slotItems[slotStart[s] .. [s+1])
    std::vector<std::uint32_t> slotItems;
    std::vector<std::uint32_t> wideItems;
    std::vector<CellRange> ranges;  // scratch for Build
    std::uint32_t itemCount = 0;
};

template <class Visit>
void UniformGrid::Query(const Bounds& area, Visit&& visit) const {
    if (itemCount == 0) {
        return;
    }
    const CellRange range = RangeOf(area);
    if (range.wide) {
        for (std::uint32_t item = 0; item < itemCount; ++item) {
            visit(item);
        }
        return;
    }
    for (std::uint32_t item : wideItems) {
        visit(item);
    }
    for (int x = range.minX; x <= range.maxX; ++x) {
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            const std::uint32_t slot = SlotOf(x, z);
            for (std::uint32_t i = slotStart[slot]; i < slotStart[slot + 1]; ++i) {
                visit(slotItems[i]);
            }
        }
    }
}

}  // namespace engine
