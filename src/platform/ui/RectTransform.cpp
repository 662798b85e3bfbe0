/*
 * Turns anchors, pivot, offset and size into a rectangle inside the parent, each axis on its own.
 */
#include "platform/ui/RectTransform.h"

namespace engine {

void RectTransform::StretchAll() {
    anchorMin = Vector2(0.0f, 0.0f);
    anchorMax = Vector2(1.0f, 1.0f);
    // With no offset and no extra size the pivot has no effect on the rectangle, so it is left as
    // it is.
    anchoredPosition = Vector2(0.0f, 0.0f);
    sizeDelta = Vector2(0.0f, 0.0f);
}

RectTransform::Rect RectTransform::RectIn(Vector2 parentSize) const {
    const float spanX = (anchorMax.x - anchorMin.x) * parentSize.x;
    const float spanY = (anchorMax.y - anchorMin.y) * parentSize.y;
    // In a 200-wide parent, anchors 0 to 1, sizeDelta -20 and pivot 0.5 give width 180, pivotX 100
    // and x 10.
    const float width = spanX + sizeDelta.x;
    const float height = spanY + sizeDelta.y;
    // The pivot sits at the anchored position, measured from the anchors' pivot point.
    const float pivotX = anchorMin.x * parentSize.x + spanX * pivot.x + anchoredPosition.x;
    const float pivotY = anchorMin.y * parentSize.y + spanY * pivot.y + anchoredPosition.y;
    return Rect{pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

}  // namespace engine
