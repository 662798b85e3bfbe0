#pragma once

#include <memory>

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraBlendDefinition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class VirtualCamera;

// Drives the camera of its object from the world's virtual cameras, in LateUpdate.
//
// Each LateUpdate: find the live virtual camera (VirtualCamera::Live). When it differs from
// the last frame's:
//   - no camera was live, or the default blend is a cut or takes no time: switch at once;
//   - otherwise blend over `defaultBlend` from the last frame's output source: the last live
//     camera, or, in mid-blend, the running blend frozen at its weight of that instant;
//   - going back to the camera the running blend came from takes the default time scaled by
//     that blend's progress (back out of a blend a quarter done: a quarter of the time).
// Then the blend advances by the frame's scaled time (frozen at time scale 0) and the pose
// is written to the object's transform and the lens to its Camera, if it has one.
class CameraBrain final : public Behaviour {
public:
    const CameraBlendDefinition& DefaultBlend() const { return defaultBlend; }
    void SetDefaultBlend(CameraBlendDefinition value) { defaultBlend = value; }

    // The live virtual camera as of the last LateUpdate; null when none.
    VirtualCamera* ActiveVirtualCamera() const { return active.Get(); }
    bool IsBlending() const { return blend && !blend->IsComplete(); }
    // The running blend, or null.
    const CameraBlend* ActiveBlend() const { return IsBlending() ? blend.get() : nullptr; }

    // (incoming, outgoing) on the frame a new camera goes live; outgoing is null after none.
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;
    // On a switch without a blend.
    Event<> onCameraCut;

    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("defaultBlend", &CameraBrain::defaultBlend);
    }

private:
    void SwitchTo(VirtualCamera& incoming);
    void Apply(const CameraPose& pose);

    CameraBlendDefinition defaultBlend;
    Ref<VirtualCamera> active;
    std::unique_ptr<CameraBlend> blend;
};

}  // namespace engine
