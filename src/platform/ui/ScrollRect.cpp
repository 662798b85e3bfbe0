/*
 * Scrolls content vertically by turning drags, wheel turns and normalized positions into a shift
 * in screen pixels, which MoveContent clamps and writes to the content's anchored position. View
 * and content are both measured as screen rectangles with y up, so they can be compared even when
 * their scales differ. LateUpdate runs the same clamp with no shift, once the layout has set the
 * content's size.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

float Top(const RectTransform::Rect& rect) {
    return rect.y + rect.height;
}

// Screen pixels along y that bring the content back inside the clamp.
float ClampOffset(const RectTransform::Rect& view, const RectTransform::Rect& content) {
    // This case comes first so that short content is held to the top wherever its bottom lies.
    // With the view from 0 to 100, content from 20 to 320 gets past it and is moved by -20 below.
    if (content.height <= view.height || Top(content) < Top(view)) {
        return Top(view) - Top(content);
    }
    return content.y > view.y ? view.y - content.y : 0.0f;
}

}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport.Get() : GetComponent<RectTransform>();
}

float ScrollRect::VerticalNormalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!view || !content) {
        return 1.0f;
    }
    const RectTransform::Rect viewOnScreen = RectTransformUtility::WorldRect(*view);
    const RectTransform::Rect contentOnScreen = RectTransformUtility::WorldRect(*content);
    const float travel = contentOnScreen.height - viewOnScreen.height;
    if (travel <= 0.0f) {
        return 1.0f;
    }
    // With the view from 0 to 100 and content from -200 to 100, travel is 200 and the result is
    // 200 / 200 = 1, the top.
    return std::clamp((viewOnScreen.y - contentOnScreen.y) / travel, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const RectTransform* view = ViewRect();
    if (!view || !content) {
        return;
    }
    const RectTransform::Rect viewOnScreen = RectTransformUtility::WorldRect(*view);
    const RectTransform::Rect contentOnScreen = RectTransformUtility::WorldRect(*content);
    const float travel = std::max(0.0f, contentOnScreen.height - viewOnScreen.height);
    // Inverse of the getter: 1 puts the content's bottom a full travel below the view's bottom, 0
    // puts the two level.
    const float bottom = viewOnScreen.y - std::clamp(value, 0.0f, 1.0f) * travel;
    MoveContent(bottom - contentOnScreen.y);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    MoveContent(eventData.delta.y);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) {
        return;
    }
    // Sensitivity is in the layout units of the content's parent; the screen may draw them
    // smaller.
    const float unitsPerPixel =
        RectTransformUtility::ScreenDeltaToAnchoredDelta(*content, Vector2(0.0f, 1.0f)).y;
    // Zero when the content has no parent or the parent's y scale is zero. At 0.5 units per pixel,
    // a scrollDelta.y of 1 with sensitivity 40 moves the content down 80 pixels.
    if (unitsPerPixel != 0.0f) {
        MoveContent(-eventData.scrollDelta.y * scrollSensitivity / unitsPerPixel);
    }
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    if (auto* layout = content->GetGameObject().GetComponent<LayoutGroup>();
        layout && layout->IsActiveAndEnabled()) {
        // Has to run before the clamp, which reads the content's height.
        layout->Rebuild();
    }
    MoveContent(0.0f);
}

void ScrollRect::MoveContent(float screenDeltaY) {
    const RectTransform* view = ViewRect();
    if (!view || !content) {
        return;
    }
    RectTransform::Rect moved = RectTransformUtility::WorldRect(*content);
    moved.y += screenDeltaY;
    // The clamp works on the shifted copy, so request and correction reach the content as one
    // write and it is never left out of range in between.
    const float screenShift =
        screenDeltaY + ClampOffset(RectTransformUtility::WorldRect(*view), moved);
    if (screenShift == 0.0f) {
        return;
    }
    content->SetAnchoredPosition(
        content->AnchoredPosition() +
        RectTransformUtility::ScreenDeltaToAnchoredDelta(*content, Vector2(0.0f, screenShift)));
}

}  // namespace engine
