/*
 * Picks the live virtual camera once per LateUpdate, starts or advances a blend when needed and
 * writes the resulting pose to this object. SwitchTo decides between a cut and a blend; Apply then
 * receives either the blend's mix or the live camera's own pose.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live(GetWorld());
    if (!live) {
        // Nothing to show: the camera stays where it is, and the next shot cuts in.
        active.Reset();
        blend.reset();
        return;
    }
    if (live != active.Get()) {
        // A new blend is not advanced on this frame, so it is first shown at elapsed 0.
        SwitchTo(*live);
    } else if (blend) {
        blend->Advance(Time::DeltaTime());
    }
    if (blend && blend->IsComplete()) {
        blend.reset();
    }
    Apply(blend ? blend->Evaluate() : live->UpdatePose());
}

void CameraBrain::SwitchTo(VirtualCamera& incoming) {
    VirtualCamera* outgoing = active.Get();
    const bool midBlend = IsBlending();
    CameraBlendDefinition definition = defaultBlend;
    if (midBlend && blend->OutgoingCamera() == &incoming) {
        // A 2-second default and a blend a quarter done give 0.5 seconds for the way back.
        definition.time *= blend->Progress();
    }
    active = &incoming;
    // An outgoing camera destroyed in mid-blend does not by itself force a cut, as the running
    // blend still holds its pose.
    if ((!outgoing && !midBlend) || definition.IsInstant()) {
        blend.reset();
        onCameraActivated.Invoke(&incoming, outgoing);
        onCameraCut.Invoke();
        return;
    }
    if (midBlend) {
        blend->Freeze();
        blend = std::make_unique<CameraBlend>(std::move(blend), incoming, definition);
    } else {
        blend = std::make_unique<CameraBlend>(*outgoing, incoming, definition);
    }
    onCameraActivated.Invoke(&incoming, outgoing);
}

void CameraBrain::Apply(const CameraPose& pose) {
    Transform& own = GetTransform();
    own.SetPosition(pose.position);
    own.SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(pose.fieldOfView);
    }
}

}  // namespace engine
