#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace engine {

// Base of the collider shapes. A trigger reports overlaps instead of blocking; a disabled
// collider takes no part in the physics step.
class Collider : public Behaviour {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }
    // The shape's centre in the object's local space.
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("isTrigger", &Collider::isTrigger);
        r.Field("center", &Collider::center);
    }

protected:
    // Only the concrete shapes are made.
    Collider() = default;

private:
    bool isTrigger = false;
    Vector3 center = Vector3::Zero();
};

}  // namespace engine
