#include "platform/physics/UniformGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates beyond this are far off any mart; such bounds go to the wide list rather
// than overflow an int.
constexpr float FARTHEST_CELL = 1e8f;

}  // namespace

void UniformGrid::SetCellSize(float metres) {
    if (metres > 0.0f) {
        cellSize = metres;
    }
}

UniformGrid::CellRange UniformGrid::RangeOf(const Bounds& bounds) const {
    const float perMetre = 1.0f / cellSize;
    const float minX = std::floor(bounds.min.x * perMetre);
    const float minZ = std::floor(bounds.min.z * perMetre);
    const float maxX = std::floor(bounds.max.x * perMetre);
    const float maxZ = std::floor(bounds.max.z * perMetre);
    // Written so that NaN fails every comparison and lands on the wide side.
    const bool inRange = std::fabs(minX) < FARTHEST_CELL && std::fabs(minZ) < FARTHEST_CELL &&
                         std::fabs(maxX) < FARTHEST_CELL && std::fabs(maxZ) < FARTHEST_CELL &&
                         maxX >= minX && maxZ >= minZ;
    if (!inRange || (maxX - minX + 1.0f) * (maxZ - minZ + 1.0f) > float(MAX_CELLS_PER_ITEM)) {
        return {0, 0, -1, -1, true};
    }
    return {int(minX), int(minZ), int(maxX), int(maxZ), false};
}

std::uint32_t UniformGrid::SlotOf(int cellX, int cellZ) const {
    const std::uint32_t hash = static_cast<std::uint32_t>(cellX) * 73856093u ^
                               static_cast<std::uint32_t>(cellZ) * 19349663u;
    return hash & slotMask;
}

void UniformGrid::Build(const std::vector<Bounds>& bounds) {
    itemCount = static_cast<std::uint32_t>(bounds.size());
    ranges.resize(bounds.size());
    wideItems.clear();
    std::size_t insertions = 0;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        ranges[i] = RangeOf(bounds[i]);
        const CellRange& range = ranges[i];
        if (range.wide) {
            wideItems.push_back(static_cast<std::uint32_t>(i));
        } else {
            insertions += std::size_t(range.maxX - range.minX + 1) * (range.maxZ - range.minZ + 1);
        }
    }
    // About two slots per insertion keeps unrelated cells mostly apart.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, insertions * 2));
    slotMask = static_cast<std::uint32_t>(slots - 1);
    slotStart.assign(slots + 1, 0);
    for (const CellRange& range : ranges) {
        for (int x = range.minX; x <= range.maxX; ++x) {
            for (int z = range.minZ; z <= range.maxZ; ++z) {
                ++slotStart[SlotOf(x, z)];
            }
        }
    }
    for (std::size_t s = 1; s < slots; ++s) {
        slotStart[s] += slotStart[s - 1];
    }
    slotStart[slots] = static_cast<std::uint32_t>(insertions);
    slotItems.resize(insertions);
    // Each slot's start now holds its end; filling backwards walks it down to the real start.
    for (std::size_t i = bounds.size(); i-- > 0;) {
        const CellRange& range = ranges[i];
        for (int x = range.minX; x <= range.maxX; ++x) {
            for (int z = range.minZ; z <= range.maxZ; ++z) {
                slotItems[--slotStart[SlotOf(x, z)]] = static_cast<std::uint32_t>(i);
            }
        }
    }
}

}  // namespace engine
