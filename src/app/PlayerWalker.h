#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
}  // namespace engine

class Player;
class StickDriver;

// Walks the player to a point the way a person steering around shelves would: the stick
// points at the next corner of the navigation path and eases off on the last metre, so
// the player stops on the point instead of overshooting it at full speed.
class PlayerWalker {
public:
    explicit PlayerWalker(StickDriver& stick) : stick(stick) {}

    // One frame of steering towards `target`. True once the player stands within `reach`
    // of it (on the ground plane); the stick is then released.
    bool Steer(const Player& player, engine::Vector3 target, float reach);
    void Stop();

    // The stick value that walks the player along `direction` (on the ground plane), with the
    // mover's fixed turn of the stick undone.
    static engine::Vector2 StickFor(engine::Vector3 direction);

    // The trigger a person walks into to use the object: the object's own first enabled
    // trigger collider, else the first one below it. Null when it has none that is active.
    static engine::Collider* TriggerOf(const engine::GameObject& object);
    // True while the player's feet are over the trigger's floor area and its body touches the
    // trigger, so the trigger reports it and it is standing in the zone, not grazing its rim.
    static bool StandsIn(const Player& player, const engine::Collider& trigger);
    // True while the player's centre is at least `margin` inside the box's floor area: deep
    // enough in that a stop there does not leave it on the rim.
    static bool StandsWellInside(const Player& player, const engine::BoxCollider& box,
                                 float margin);

private:
    // The next point to head for: the first path corner not yet reached, or the target itself
    // when the mesh has no path (a point just off the mesh, such as inside a counter).
    engine::Vector3 NextWaypoint(engine::Vector3 from, engine::Vector3 target);

    StickDriver& stick;
    std::vector<engine::Vector3> corners;
};
