#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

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

private:
    // The next point to head for: the first path corner not yet reached, or the target itself
    // when the mesh has no path (a point just off the mesh, such as inside a counter).
    engine::Vector3 NextWaypoint(engine::Vector3 from, engine::Vector3 target);

    StickDriver& stick;
    std::vector<engine::Vector3> corners;
};
