#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

// A fingerprint of the game state at one moment, to tell two plays of the same input apart:
// the save's every key and value, and every live object's tree (names, active flags, local
// positions, rotations and scales to the bit). Kept per top-level object as well, so a
// difference is named by the objects it is in.
struct StateHash {
    std::uint64_t total = 0;
    // Per top-level object by name (a second of the same name is "name#2", ...), and the
    // save as "(save)".
    std::map<std::string, std::uint64_t> parts;

    static StateHash Of(const engine::World& world, const engine::PreferenceStore& save);
    static std::string Hex(std::uint64_t value);
};
