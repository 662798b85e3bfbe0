#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace engine {

// The 2-D layout of a UI element inside its parent's rectangle, beside the object's
// Transform (which still carries its scale and rotation for tweens): anchors as fractions of
// the parent, a pivot as a fraction of the element, an anchored position of the pivot
// relative to the anchors, and the size beyond the anchors' span. Units are reference-screen
// pixels of the canvas.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 value) { anchorMin = value; }
    void SetAnchorMax(Vector2 value) { anchorMax = value; }
    void SetPivot(Vector2 value) { pivot = value; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }

    // Fills the parent: anchors (0,0)-(1,1), no offsets.
    void StretchAll();

    // The element's rectangle (x, y of its lower-left corner, then width and height) inside a
    // parent rectangle of the given size whose lower-left corner is the origin.
    struct Rect {
        float x, y, width, height;

        Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    };
    Rect RectIn(Vector2 parentSize) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("anchorMin", &RectTransform::anchorMin);
        r.Field("anchorMax", &RectTransform::anchorMax);
        r.Field("pivot", &RectTransform::pivot);
        r.Field("anchoredPosition", &RectTransform::anchoredPosition);
        r.Field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
