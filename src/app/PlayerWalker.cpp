#include "app/PlayerWalker.h"

#include <algorithm>

#include "app/StickDriver.h"
#include "platform/core/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "player/Player.h"
#include "player/PlayerMover.h"

namespace {

// A corner closer than this counts as passed.
constexpr float CORNER_REACHED = 0.3f;
// Within this distance of the target the stick eases off, down to SLOWEST.
constexpr float EASE_DISTANCE = 1.5f;
constexpr float SLOWEST = 0.25f;

engine::Vector3 Flat(engine::Vector3 v) {
    return engine::Vector3(v.x, 0.0f, v.z);
}

}  // namespace

bool PlayerWalker::Steer(const Player& player, engine::Vector3 target, float reach) {
    const engine::Vector3 from = player.GetTransform().Position();
    const float remaining = engine::Vector3::Distance(Flat(from), Flat(target));
    if (remaining < reach) {
        Stop();
        return true;
    }
    const engine::Vector3 waypoint = NextWaypoint(from, target);
    const float pace = std::clamp(remaining / EASE_DISTANCE, SLOWEST, 1.0f);
    stick.Hold(StickFor(waypoint - from) * pace);
    return false;
}

void PlayerWalker::Stop() {
    stick.Hold(engine::Vector2::Zero());
}

engine::Vector2 PlayerWalker::StickFor(engine::Vector3 direction) {
    direction = Flat(direction);
    if (direction.Magnitude() < 1e-4f) {
        return engine::Vector2::Zero();
    }
    const engine::Vector3 turned =
        engine::Quaternion::AngleAxis(-PlayerMover::INPUT_YAW, engine::Vector3::Up()) *
        direction.Normalized();
    return engine::Vector2(turned.x, turned.z);
}

engine::Vector3 PlayerWalker::NextWaypoint(engine::Vector3 from, engine::Vector3 target) {
    if (!engine::NavMesh::CalculatePath(from, target, corners)) {
        return target;
    }
    for (const engine::Vector3& corner : corners) {
        if (engine::Vector3::Distance(Flat(corner), Flat(from)) > CORNER_REACHED) {
            return corner;
        }
    }
    return target;
}
