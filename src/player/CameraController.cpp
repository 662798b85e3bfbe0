/*
 * Moves the shot around a ring of virtual cameras by disabling the current one and enabling the
 * next. SwitchCamera advances the index and currentCamera together, SetCameraFollow aims whichever
 * is current, and Focus builds a timed visit on both. A visit gets a number that its delayed call
 * hands to EndFocus, which ignores the call unless that visit is still the running one.
 */
#include "player/CameraController.h"

#include <utility>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

void CameraController::Awake() {
    Service::Awake();
    if (cameras.empty()) {
        engine::Debug::LogError("CameraController on '" + GetGameObject().Path() +
                                "' has no virtual cameras in 'cameras'");
        return;
    }
    currentCameraIndex = 0;
    currentCamera = cameras[0];
    // The scene may start with several cameras enabled, so all are switched off before the first
    // is switched on.
    for (const auto& camera : cameras) {
        if (camera) {
            camera->SetEnabled(false);
        }
    }
    if (currentCamera) {
        currentCamera->SetEnabled(true);
    }
}

void CameraController::SetCameraFollow(engine::Transform* target, bool switchCam) {
    if (switchCam) {
        SwitchCamera();
    }
    if (engine::VirtualCamera* camera = currentCamera.Get()) {
        camera->SetFollow(target);
        camera->SetLookAt(target);
    }
}

void CameraController::SwitchCamera() {
    if (cameras.empty()) {
        return;
    }
    if (currentCamera) {
        currentCamera->SetEnabled(false);
    }
    // Wraps at the end of the list: with three cameras, index 2 goes to 0.
    currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
    currentCamera = cameras[currentCameraIndex];
    if (currentCamera) {
        currentCamera->SetEnabled(true);
    }
}

float CameraController::TimeChangeCamera() const {
    return mainCamera ? mainCamera->DefaultBlend().time : 0.0f;
}

void CameraController::Focus(engine::Transform* target, float hold, std::function<void()> back,
                             std::function<void()> takenOver) {
    const std::uint64_t frame = engine::Time::FrameCount();
    const bool sameFrame = focusing && focusFrame == frame;
    if (focusing) {
        // Emptied before the call, so a callback that itself starts a Focus cannot run it a second
        // time.
        std::function<void()> previous = std::exchange(focusTakenOver, nullptr);
        if (previous) {
            previous();
        }
    }
    SetCameraFollow(target, !sameFrame);
    focusing = true;
    focusFrame = frame;
    focusBack = std::move(back);
    focusTakenOver = std::move(takenOver);
    const std::uint64_t visit = ++focusVisit;
    const engine::Ref<CameraController> self(this);
    engine::Tweens::DelayedCall(TimeChangeCamera() + hold, [self, visit] {
        if (self) {
            self->EndFocus(visit);
        }
    });
}

void CameraController::EndFocus(std::uint64_t visit) {
    if (!focusing || visit != focusVisit) {
        return;
    }
    // The state is cleared before back runs, so back may start a new visit without having it
    // counted as a takeover or wiped afterwards.
    focusing = false;
    focusTakenOver = nullptr;
    std::function<void()> back = std::exchange(focusBack, nullptr);
    if (back) {
        back();
    }
}
