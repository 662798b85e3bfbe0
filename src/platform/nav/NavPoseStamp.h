#pragma once

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

class Transform;

// The local poses of a transform and of its parents as they were when taken, so that a
// caller can tell that the world pose has not changed without composing it: the same chain of
// parents with the same local values has the same world pose. Exact comparison, so a drift of
// any size is seen.
class NavPoseStamp {
public:
    // Chains deeper than this are not stamped and never match.
    static constexpr int MAX_DEPTH = 8;

    void Take(const Transform& transform);
    bool Matches(const Transform& transform) const;

    // Equal to the last bit, unlike Vector3's ==, which forgives drift below 1e-5.
    static bool Exactly(Vector3 a, Vector3 b);

private:
    struct Level {
        const Transform* transform = nullptr;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    static Level LevelOf(const Transform& transform);
    static bool Same(const Level& a, const Level& b);

    std::array<Level, MAX_DEPTH> levels{};
    // Levels taken; -1 when nothing was taken or the chain was too deep.
    int depth = -1;
};

}  // namespace engine
