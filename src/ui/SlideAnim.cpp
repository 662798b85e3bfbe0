/*
 * Moves a panel between its rest position, read once in Awake, and a point one screen beyond an
 * edge. Open and Close differ in their end points and ease, and both run through Slide, which
 * keeps one tween at a time under the component's instance id. The base class is given no
 * callback: the caller's `finish` goes to the slide, so it runs on arrival.
 */
#include "ui/SlideAnim.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WidgetShortcuts.h"

namespace NimloExtension::GUI::Animation {

void SlideAnim::Awake() {
    if (!rootMotion) {
        engine::Debug::LogError("SlideAnim on '" + GetGameObject().Path() +
                                "' has no rootMotion to slide");
        return;
    }
    const engine::Vector2 rest = rootMotion->AnchoredPosition();
    rootAnchorPosition = engine::Vector3(rest.x, rest.y, 0.0f);
}

// Counted from the anchor, not from the rest position: on a screen 1920 high, Down gives (0,
// -1920) wherever the panel rests.
engine::Vector2 SlideAnim::OffScreenPosition(SlideAnimDirection direction) {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    switch (direction) {
        case SlideAnimDirection::Left:
            return engine::Vector2(-width, 0.0f);
        case SlideAnimDirection::Right:
            return engine::Vector2(width, 0.0f);
        case SlideAnimDirection::Up:
            return engine::Vector2(0.0f, height);
        case SlideAnimDirection::Down:
            return engine::Vector2(0.0f, -height);
    }
    return engine::Vector2(0.0f, 0.0f);
}

void SlideAnim::Open(std::function<void()> finish) {
    GUIAnim::Open(nullptr);
    Slide(OffScreenPosition(openDirection),
          engine::Vector2(rootAnchorPosition.x, rootAnchorPosition.y), openEase, std::move(finish));
}

void SlideAnim::Close(std::function<void()> finish) {
    GUIAnim::Close(nullptr);
    Slide(engine::Vector2(rootAnchorPosition.x, rootAnchorPosition.y),
          OffScreenPosition(closeDirection), closeEase, std::move(finish));
}

void SlideAnim::Slide(engine::Vector2 from, engine::Vector2 to, engine::Ease ease,
                      std::function<void()> finish) {
    const engine::TweenId id = InstanceId();
    engine::Tweens::Kill(id, false);
    // With no panel to move, `finish` is called at once, so that a caller waiting for it still
    // goes on.
    if (!rootMotion) {
        if (finish) {
            finish();
        }
        return;
    }
    rootMotion->SetAnchoredPosition(from);
    engine::DOAnchorPos(*rootMotion, to, timeMove)
        .SetEase(ease)
        .SetUpdate(true)
        .SetId(id)
        .OnComplete(std::move(finish));
}

}  // namespace NimloExtension::GUI::Animation
