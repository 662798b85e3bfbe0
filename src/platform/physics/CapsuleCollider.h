#pragma once

#include "platform/physics/CapsuleDirection.h"
#include "platform/physics/Collider.h"

namespace engine {

// A cylinder with half-sphere ends; the height counts the ends, so a height below twice the
// radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    ColliderShape ShapeAt(const WorldPose& pose) const override;

    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
    float Height() const { return height; }
    void SetHeight(float value) {
        height = value;
        ShapeChanged();
    }
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection value) {
        direction = value;
        ShapeChanged();
    }

    template <class R>
    static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("radius", &CapsuleCollider::radius);
        r.Field("height", &CapsuleCollider::height);
        r.Field("direction", &CapsuleCollider::direction);
    }

private:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
};

}  // namespace engine
