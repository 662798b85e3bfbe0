#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/WorldPose.h"

namespace engine {

// Base of the collider shapes. A trigger reports overlaps instead of blocking; a disabled
// collider, or one on an inactive object, takes no part in the physics step.
//
// An enabled collider of an active object is in its world's PhysicsWorld. Leaving it (disable,
// deactivate, destroy) ends its contacts at once: OnTriggerExit goes out from OnDisable to
// both objects of every pair that had its Enter, so counts kept by Enter/Exit stay balanced.
class Collider : public Behaviour {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }
    // The shape's centre in the object's local space.
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) {
        center = value;
        ShapeChanged();
    }

    // The volume in world space if the object's transform had `pose`.
    virtual ColliderShape ShapeAt(const WorldPose& pose) const = 0;
    // The volume and its world axis-aligned box where the object stands now (not as of the
    // last physics step).
    ColliderShape WorldShape() const { return ShapeAt(WorldPose::Of(GetTransform())); }
    engine::Bounds Bounds() const { return WorldShape().WorldBounds(); }

    void OnEnable() final;
    void OnDisable() final;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("isTrigger", &Collider::isTrigger);
        r.Field("center", &Collider::center);
    }

protected:
    // Only the concrete shapes are made.
    Collider() = default;
    // Every setter of the shape's own values calls this: the physics keeps a still collider's
    // world shape from one step to the next and makes it again only after a change.
    void ShapeChanged() { ++shapeChanges; }

private:
    friend class PhysicsWorld;

    bool isTrigger = false;
    Vector3 center = Vector3::Zero();
    int physicsSlot = -1;  // index among the PhysicsWorld's colliders while registered
    std::uint32_t shapeChanges = 0;
};

}  // namespace engine
