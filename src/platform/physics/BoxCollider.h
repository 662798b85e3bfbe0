#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    ColliderShape ShapeAt(const WorldPose& pose) const override;

    // Edge lengths in the object's local space, before its scale.
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) {
        size = value;
        ShapeChanged();
    }

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("size", &BoxCollider::size);
    }

private:
    Vector3 size = Vector3::One();
};

}  // namespace engine
