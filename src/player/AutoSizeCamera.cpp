/*
 * Scales both the orthographic size and the field of view by one aspect factor, and does nothing
 * without a camera.
 */
#include "player/AutoSizeCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"

float AutoSizeCamera::Factor(engine::Vector2 screen, engine::Vector2 reference) {
    if (screen.x <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    // With a 1920 by 1080 reference, a 1440 by 1080 screen gives 0.75 / 0.5625, about 1.33.
    return (screen.y / screen.x) / (reference.y / reference.x);
}

void AutoSizeCamera::Start() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        return;
    }
    const engine::Vector2 screen(static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()));
    const float factor = Factor(screen, defaultScreen);
    camera->SetOrthographicSize(camera->OrthographicSize() * factor);
    camera->SetFieldOfView(camera->FieldOfView() * factor);
}
