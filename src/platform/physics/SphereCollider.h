#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    ColliderShape ShapeAt(const WorldPose& pose) const override;

    // Before the object's scale; the largest scale axis applies, as in the common engines.
    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &SphereCollider::radius);
    }

private:
    float radius = 0.5f;
};

}  // namespace engine
