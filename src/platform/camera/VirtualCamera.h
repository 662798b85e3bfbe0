#pragma once

#include <cstdint>

#include "platform/camera/CameraPose.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

// A shot the CameraBrain can take: where the real camera should stand and look. The live
// shot of a world is the enabled one on an active object with the highest priority; among
// equals, the one enabled most recently (enabling again counts as most recent).
//
// The pose: with a follow target, its position plus `followOffset` (in world axes), else the
// camera object's own position; with a look-at target, turned to face it (world up), else the
// object's own rotation. Each update writes the pose into the object's transform, as the
// engines' rigs do, so the shot can be seen and edited where it stands.
class VirtualCamera final : public Behaviour {
public:
    static constexpr int DEFAULT_PRIORITY = 10;

    // The live shot of the world; null when no virtual camera is enabled.
    static VirtualCamera* Live(const World& world);

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    Transform* Follow() const { return follow.Get(); }
    void SetFollow(Transform* target) { follow = target; }
    Transform* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Transform* target) { lookAt = target; }
    Vector3 FollowOffset() const { return followOffset; }
    void SetFollowOffset(Vector3 value) { followOffset = value; }
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }

    // Computes this frame's pose from the targets and places the object there.
    CameraPose UpdatePose();
    // The pose of the last update (or of the object as it stands, before the first).
    CameraPose Pose() const;
    // Larger for a camera enabled later; 0 while disabled.
    std::uint64_t ActivationNumber() const { return activation; }

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("priority", &VirtualCamera::priority);
        r.Field("follow", &VirtualCamera::follow);
        r.Field("lookAt", &VirtualCamera::lookAt);
        r.Field("followOffset", &VirtualCamera::followOffset);
        r.Field("fieldOfView", &VirtualCamera::fieldOfView);
    }

private:
    int priority = DEFAULT_PRIORITY;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset = Vector3::Zero();
    float fieldOfView = 60.0f;  // vertical, degrees [Limit: (0, 180)]
    std::uint64_t activation = 0;
    bool posed = false;
    CameraPose lastPose;
};

}  // namespace engine
