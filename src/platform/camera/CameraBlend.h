#pragma once

#include <memory>

#include "platform/camera/CameraBlendDefinition.h"
#include "platform/camera/CameraPose.h"
#include "platform/core/Ref.h"

namespace engine {

class VirtualCamera;

// A blend running from an outgoing shot to the incoming virtual camera. The outgoing shot is
// a camera, or the blend that was running when the live camera changed again: that blend
// keeps its weight of that moment ("frozen") while both of its cameras keep moving, and the
// new blend runs its full time from that mix.
//
// Weight of the incoming shot = the definition's curve at elapsed / duration; elapsed is 0 on
// the frame the blend starts and grows by the frame's scaled time from the next frame on.
// A camera that is destroyed during the blend holds its last pose.
class CameraBlend {
public:
    CameraBlend(VirtualCamera& from, VirtualCamera& to, CameraBlendDefinition definition);
    CameraBlend(std::unique_ptr<CameraBlend> from, VirtualCamera& to,
                CameraBlendDefinition definition);

    void Advance(float deltaTime) { elapsed += deltaTime; }
    bool IsComplete() const { return elapsed >= definition.time; }
    float Progress() const;
    float Weight() const;
    // Stops the clock: the weight stays where it is now.
    void Freeze();

    VirtualCamera* Incoming() const { return to.Get(); }
    // Null when the outgoing shot is a frozen blend or the camera is gone.
    VirtualCamera* OutgoingCamera() const { return fromCamera.Get(); }
    float Duration() const { return definition.time; }
    float Elapsed() const { return elapsed; }

    // Updates every camera of the blend and mixes their poses.
    CameraPose Evaluate();

private:
    CameraBlendDefinition definition;
    Ref<VirtualCamera> fromCamera;
    std::unique_ptr<CameraBlend> fromBlend;
    Ref<VirtualCamera> to;
    float elapsed = 0.0f;
    bool frozen = false;
    float frozenWeight = 0.0f;
    CameraPose lastFrom;
    CameraPose lastTo;
};

}  // namespace engine
