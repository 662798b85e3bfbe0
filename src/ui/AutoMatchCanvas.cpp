/*
 * Awake compares the device's aspect ratio with the reference one and sets the weight on the
 * canvas beside it.
 */
#include "ui/AutoMatchCanvas.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace NimloExtension::UI {

void AutoMatchCanvas::Awake() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        engine::Debug::LogWarning("AutoMatchCanvas on '" + GetGameObject().Path() +
                                  "' has no Canvas beside it to match");
        return;
    }
    // Cast before dividing: integer division would turn a portrait 1080 x 1920 into 0.
    const float screenAspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // With 720 x 1280 (0.5625), a 1536 x 2048 screen (0.75) gets 1 and 1080 x 1920 gets 0.
    canvas->SetMatchWidthOrHeight(screenAspect > defaultWidth / defaultHeight ? 1.0f : 0.0f);
}

}  // namespace NimloExtension::UI
