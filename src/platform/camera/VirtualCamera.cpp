/*
 * Chooses a world's live shot from one shared list of enabled virtual cameras and computes a
 * shot's pose from its targets. Enabling a camera adds it to the list with a fresh activation
 * number, which settles ties in Live. UpdatePose stores its result, and Pose returns that without
 * recomputing.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Enabled virtual cameras of every world, in the order they were enabled.
std::vector<Ref<VirtualCamera>>& EnabledCameras() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}

// Starts at 1 because 0 means disabled; one counter serves every world.
std::uint64_t nextActivation = 1;

}  // namespace

VirtualCamera* VirtualCamera::Live(const World& world) {
    VirtualCamera* live = nullptr;
    for (const Ref<VirtualCamera>& entry : EnabledCameras()) {
        VirtualCamera* camera = entry.Get();
        if (!camera || &camera->GetWorld() != &world) {
            continue;
        }
        // With priorities 10, 10 and 5 and activations 1, 2 and 3, the second camera wins.
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && camera->activation > live->activation)) {
            live = camera;
        }
    }
    return live;
}

void VirtualCamera::OnEnable() {
    activation = nextActivation++;
    EnabledCameras().emplace_back(this);
}

void VirtualCamera::OnDisable() {
    activation = 0;
    std::erase_if(EnabledCameras(), [this](const Ref<VirtualCamera>& entry) {
        return !entry || entry.Raw() == this;
    });
}

CameraPose VirtualCamera::UpdatePose() {
    Transform& own = GetTransform();
    CameraPose pose;
    pose.position = follow ? follow->Position() + followOffset : own.Position();
    pose.rotation = own.Rotation();
    if (lookAt) {
        const Vector3 toTarget = lookAt->Position() - pose.position;
        // A target almost on the camera, within 0.00001 units, gives no usable direction, so the
        // object's own rotation stays.
        if (toTarget.SqrMagnitude() > 1e-10f) {
            pose.rotation = Quaternion::LookRotation(toTarget);
        }
    }
    pose.fieldOfView = fieldOfView;
    own.SetPosition(pose.position);
    own.SetRotation(pose.rotation);
    lastPose = pose;
    posed = true;
    return pose;
}

CameraPose VirtualCamera::Pose() const {
    if (posed) {
        return lastPose;
    }
    return {GetTransform().Position(), GetTransform().Rotation(), fieldOfView};
}

}  // namespace engine
