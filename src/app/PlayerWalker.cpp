/*
 * Turns a target point into stick input, one frame per call to Steer. Each call plans the path
 * afresh from the player's present position, takes the first corner still ahead, converts the
 * direction to it into a stick value and scales that by the distance left. No progress is kept
 * between calls, so the target may change from frame to frame. The static tests further down tell
 * whether the player stands in a trigger or deep enough in a box.
 */
#include "app/PlayerWalker.h"

#include <algorithm>
#include <cmath>

#include "app/StickDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeOverlap.h"
#include "player/Player.h"
#include "player/PlayerMover.h"

namespace {

// A corner closer than this counts as passed. It is small: a corner at a doorway's post given
// up early sends the player from outside the doorway's line into the wall beside it.
constexpr float CORNER_REACHED = 0.05f;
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
    // Slows with the straight distance to the target, not to the corner: 3 gives full pace, 0.75
    // gives 0.5, and 0.3 gives 0.2, which is raised to SLOWEST so the player keeps moving.
    const float pace = std::clamp(remaining / EASE_DISTANCE, SLOWEST, 1.0f);
    stick.Hold(StickFor(waypoint - from) * pace);
    return false;
}

void PlayerWalker::Stop() {
    stick.Hold(engine::Vector2::Zero());
}

engine::Vector2 PlayerWalker::StickFor(engine::Vector3 direction) {
    direction = Flat(direction);
    // Too short to give a direction, as when the target lies straight above; normalizing it would
    // be meaningless.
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
    // Skips corners the player already stands on, such as a path's starting point, which would
    // give no useful direction.
    for (const engine::Vector3& corner : corners) {
        if (engine::Vector3::Distance(Flat(corner), Flat(from)) > CORNER_REACHED) {
            return corner;
        }
    }
    return target;
}

engine::Collider* PlayerWalker::TriggerOf(const engine::GameObject& object) {
    for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) {
        if (collider->IsTrigger() && collider->Enabled()) {
            return collider;
        }
    }
    return nullptr;
}

bool PlayerWalker::StandsIn(const Player& player, const engine::Collider& trigger) {
    const engine::ColliderShape zone = trigger.WorldShape();
    const engine::Vector3 feet = player.GetTransform().Position();
    // Raised to the height of the zone's centre, so the height of the feet does not matter; the
    // zero radius makes it a point test.
    const engine::Vector3 overFeet(feet.x, zone.center.y, feet.z);
    if (!engine::ShapesOverlap(engine::ColliderShape::Sphere(overFeet, 0.0f), zone)) {
        return false;
    }
    for (engine::Collider* body : player.GetGameObject().GetComponents<engine::Collider>()) {
        if (!body->IsTrigger() && body->Enabled() &&
            engine::ShapesOverlap(body->WorldShape(), zone)) {
            return true;
        }
    }
    return false;
}

bool PlayerWalker::StandsWellInside(const Player& player, const engine::BoxCollider& box,
                                    float margin) {
    // In the box's own space a turned box can be tested axis by axis; height is ignored.
    const engine::Vector3 local =
        box.GetTransform().InverseTransformPoint(player.GetTransform().Position());
    const engine::Vector3 half = box.Size() / 2.0f;
    return std::abs(local.x - box.Center().x) < half.x - margin &&
           std::abs(local.z - box.Center().z) < half.z - margin;
}
