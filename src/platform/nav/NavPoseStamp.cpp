/*
 * Records the local pose of a transform and of each parent up to the root, and later walks the
 * same chain again to see whether anything differs. Take must come before Matches, which fails on
 * an empty stamp.
 */
#include "platform/nav/NavPoseStamp.h"

#include "platform/core/Transform.h"

namespace engine {

namespace {

// A quaternion and its negative are the same turn but count as different here, which costs the
// caller only a needless update.
bool SameRotation(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

bool NavPoseStamp::Exactly(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

void NavPoseStamp::Take(const Transform& transform) {
    depth = 0;
    for (const Transform* level = &transform; level; level = level->Parent()) {
        if (depth == MAX_DEPTH) {
            depth = -1;
            return;
        }
        levels[depth++] = LevelOf(*level);
    }
}

bool NavPoseStamp::Matches(const Transform& transform) const {
    if (depth < 0) {
        return false;
    }
    int taken = 0;
    for (const Transform* level = &transform; level; level = level->Parent()) {
        // The depth test comes first, so a chain that has grown is refused before an untaken level
        // is read.
        if (taken == depth || !Same(levels[taken], LevelOf(*level))) {
            return false;
        }
        ++taken;
    }
    // Fewer levels than were taken means that a parent has gone.
    return taken == depth;
}

NavPoseStamp::Level NavPoseStamp::LevelOf(const Transform& transform) {
    return {&transform, transform.LocalPosition(), transform.LocalRotation(),
            transform.LocalScale()};
}

bool NavPoseStamp::Same(const Level& a, const Level& b) {
    return a.transform == b.transform && Exactly(a.position, b.position) &&
           SameRotation(a.rotation, b.rotation) && Exactly(a.scale, b.scale);
}

}  // namespace engine
