#include "player/CameraController.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Debug.h"

void CameraController::Awake() {
    Service::Awake();
    if (cameras.empty()) {
        engine::Debug::LogError("CameraController on '" + GetGameObject().Path() +
                                "' has no virtual cameras in 'cameras'");
        return;
    }
    currentCameraIndex = 0;
    currentCamera = cameras[0];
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
    currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
    currentCamera = cameras[currentCameraIndex];
    if (currentCamera) {
        currentCamera->SetEnabled(true);
    }
}

float CameraController::TimeChangeCamera() const {
    return mainCamera ? mainCamera->DefaultBlend().time : 0.0f;
}
