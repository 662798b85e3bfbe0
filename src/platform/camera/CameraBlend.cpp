/*
 * Mixes the poses of an outgoing and an incoming shot by a weight that follows elapsed time.
 * Evaluate refreshes both sides, recursing into a nested blend, and keeps the results so that a
 * side whose camera is gone still has a pose to mix.
 */
#include "platform/camera/CameraBlend.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Mathf.h"

namespace engine {

CameraBlend::CameraBlend(VirtualCamera& from, VirtualCamera& to, CameraBlendDefinition definition)
    : definition(definition),
      fromCamera(&from),
      to(&to),
      lastFrom(from.Pose()),
      lastTo(to.Pose()) {}

CameraBlend::CameraBlend(std::unique_ptr<CameraBlend> from, VirtualCamera& to,
                         CameraBlendDefinition definition)
    : definition(definition), fromBlend(std::move(from)), to(&to), lastTo(to.Pose()) {}

float CameraBlend::Progress() const {
    return definition.time > 0.0f ? Mathf::Clamp01(elapsed / definition.time) : 1.0f;
}

float CameraBlend::Weight() const {
    return frozen ? frozenWeight : definition.Weight(Progress());
}

void CameraBlend::Freeze() {
    // Taken before the flag is set, because Weight returns the stored value once frozen.
    frozenWeight = Weight();
    frozen = true;
}

CameraPose CameraBlend::Evaluate() {
    if (fromBlend) {
        lastFrom = fromBlend->Evaluate();
    } else if (VirtualCamera* camera = fromCamera.Get()) {
        lastFrom = camera->UpdatePose();
    }
    if (VirtualCamera* camera = to.Get()) {
        lastTo = camera->UpdatePose();
    }
    return CameraPose::Mix(lastFrom, lastTo, Weight());
}

}  // namespace engine
