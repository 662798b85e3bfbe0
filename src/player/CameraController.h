#pragma once

#include <cstdint>
#include <functional>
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

    // A visit: the next shot takes `target` (the rig blends there), holds it for `hold`
    // seconds once the blend has arrived (unscaled time), then `back` hands the camera on,
    // usually to the player. One visit runs at a time: a later one takes the camera over,
    // `takenOver` of the earlier one runs at that moment and its `back` never does, so the
    // camera returns once. A visit asked for in the frame the running one began re-aims that
    // shot instead of switching again: several answers to one event make a single blend (with
    // two shots, an even number of switches would land on the old shot and nothing would blend).
    void Focus(engine::Transform* target, float hold, std::function<void()> back,
               std::function<void()> takenOver = nullptr);
    bool IsFocusing() const { return focusing; }

    engine::VirtualCamera* CurrentCamera() const { return currentCamera.Get(); }
    int CurrentCameraIndex() const { return currentCameraIndex; }

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("cameras", &CameraController::cameras);
        r.Field("mainCamera", &CameraController::mainCamera);
    }

private:
    void EndFocus(std::uint64_t visit);

    std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    engine::Ref<engine::CameraBrain> mainCamera;
    engine::Ref<engine::VirtualCamera> currentCamera;
    int currentCameraIndex = 0;

    bool focusing = false;
    std::uint64_t focusVisit = 0;  // counts visits, so a taken-over visit's return is dropped
    std::uint64_t focusFrame = 0;
    std::function<void()> focusBack;
    std::function<void()> focusTakenOver;
};
