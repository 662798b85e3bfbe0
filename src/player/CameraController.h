#pragma once

#include <vector>

#include "foundation/Service.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Gives every camera move of the game one shape: a new target is taken by the next virtual
// camera of the list, so each change of target is a blend from the old shot to the new one.
// With a single camera the target simply changes.
class CameraController : public NimloExtension::Common::Service {
public:
    void Awake() override;

    // Points the live camera (the next one first, when `switchCam`) at `target`, for both
    // following and aiming.
    void SetCameraFollow(engine::Transform* target, bool switchCam);
    void SwitchCamera();
    // Seconds the rig takes to blend to a new shot; callers that wait for a shot to arrive
    // wait this long.
    float TimeChangeCamera() const;

    engine::VirtualCamera* CurrentCamera() const { return currentCamera.Get(); }
    int CurrentCameraIndex() const { return currentCameraIndex; }

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("cameras", &CameraController::cameras);
        r.Field("mainCamera", &CameraController::mainCamera);
    }

private:
    std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    engine::Ref<engine::CameraBrain> mainCamera;
    engine::Ref<engine::VirtualCamera> currentCamera;
    int currentCameraIndex = 0;
};
