#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIAnim.h"
#include "ui/SlideAnimDirection.h"

namespace NimloExtension::GUI::Animation {

// The panel slides in from one screen edge to its rest position and out to another edge,
// on unscaled time, so it keeps moving while the game is paused. A new slide kills the
// running one without completing it: a close during the opening jumps to the rest position
// and slides out from there, and the opening's finish is never called.
class SlideAnim : public GUIAnim {
public:
    // Takes the rest position of `rootMotion`.
    void Awake() override;
    void Open(std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

    // Where a panel waits beyond the given edge: one whole screen away, in pixels used as
    // anchored-position units.
    static engine::Vector2 OffScreenPosition(SlideAnimDirection direction);

    template <class R>
    static void Reflect(R& r) {
        GUIAnim::Reflect(r);
        r.Field("openDirection", &SlideAnim::openDirection);
        r.Field("closeDirection", &SlideAnim::closeDirection);
        r.Field("openEase", &SlideAnim::openEase);
        r.Field("closeEase", &SlideAnim::closeEase);
        r.Field("rootMotion", &SlideAnim::rootMotion);
        r.Field("timeMove", &SlideAnim::timeMove);
    }

private:
    void Slide(engine::Vector2 from, engine::Vector2 to, engine::Ease ease,
               std::function<void()> finish);

    SlideAnimDirection openDirection = SlideAnimDirection::Down;
    SlideAnimDirection closeDirection = SlideAnimDirection::Down;
    engine::Ease openEase = engine::Ease::OutCubic;
    engine::Ease closeEase = engine::Ease::InCubic;
    engine::Ref<engine::RectTransform> rootMotion;
    float timeMove = 0.5f;  // seconds of one slide
    engine::Vector3 rootAnchorPosition;
};

}  // namespace NimloExtension::GUI::Animation
