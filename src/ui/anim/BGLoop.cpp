/*
 * Starts one endless scroll tween when the component starts and keeps its handle in `scroll`,
 * which IsPlaying reads; without a RectTransform it logs an error and nothing moves.
 */
#include "ui/anim/BGLoop.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/WidgetShortcuts.h"
#include "platform/ui/RectTransform.h"

void BGLoop::Start() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Debug::LogError("BGLoop on '" + GetGameObject().Path() +
                                "' has no RectTransform to scroll");
        return;
    }
    // The height is read once, so resizing the strip later leaves the travel as it was.
    const engine::Vector2 end(0.0f, -rect->SizeDelta().y);
    scroll = engine::DOAnchorPos(*rect, end, timeMove)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1)
                 .SetUpdate(true)
                 .SetId(InstanceId());
}
