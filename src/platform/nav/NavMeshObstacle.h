#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace engine {

// A box that agents must walk around. A carving obstacle cuts its footprint out of the
// navigation mesh while it is active and enabled (a station revealed by a purchase starts
// blocking then); one that does not carve is only avoided by the agents' steering.
class NavMeshObstacle : public Behaviour {
public:
    Vector3 Center() const { return center; }
    Vector3 Size() const { return size; }
    bool Carve() const { return carve; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("center", &NavMeshObstacle::center);
        r.Field("size", &NavMeshObstacle::size);
        r.Field("carve", &NavMeshObstacle::carve);
    }

private:
    Vector3 center = Vector3::Zero();  // local space
    Vector3 size = Vector3::One();     // local space, before the object's scale
    bool carve = true;
};

}  // namespace engine
