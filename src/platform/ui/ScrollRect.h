#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollHandler.h"

namespace engine {

// A vertical scroll view: the content rectangle moves up and down inside the viewport (the
// scroll view's own rectangle when none is set). Give the viewport a RectMask2D so rows
// outside it are neither drawn nor tapped.
//
// Drags anywhere over it move the content with the finger; a drag that starts on a button in
// a row scrolls and does not click, once it passes the pointer router's drag threshold. The
// mouse wheel moves it by scrollSensitivity reference pixels a notch, turning up shows the
// rows above. Movement is clamped, with no overshoot and no glide: the content's top never
// comes below the viewport's top, nor its bottom above the viewport's bottom; content shorter
// than the viewport sits at its top. The clamp is kept every LateUpdate, after laying out a
// VerticalLayoutGroup or GridLayoutGroup on the content, so a list that shrinks pulls back into
// view.
class ScrollRect final : public Behaviour, public DragHandler, public ScrollHandler {
public:
    const Ref<RectTransform>& Content() const { return content; }
    void SetContent(Ref<RectTransform> value) { content = std::move(value); }
    const Ref<RectTransform>& Viewport() const { return viewport; }
    void SetViewport(Ref<RectTransform> value) { viewport = std::move(value); }
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's
    // bottom; 1 when the content fits (nothing to scroll).
    float VerticalNormalizedPosition() const;
    // Clamped to [0, 1].
    void SetVerticalNormalizedPosition(float value);

    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("content", &ScrollRect::content);
        r.Field("viewport", &ScrollRect::viewport);
        r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

    // The rectangle the content is seen through: the viewport, or without one the scroll
    // view's own rectangle.
    const RectTransform* ViewRect() const;

private:
    // Moves the content by screen pixels along y, then back inside the clamp.
    void MoveContent(float screenDeltaY);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    float scrollSensitivity = 40.0f;
};

}  // namespace engine
