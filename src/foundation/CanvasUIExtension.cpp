#include "foundation/CanvasUIExtension.h"

namespace NimloExtension {

void CanvasUIExtension::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) {
        return;
    }
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

// The anchored position places the pivot relative to the anchors' own pivot point, which
// moves with the pivot across the anchors' span; what is left to make up is the part of the
// size beyond that span. For point anchors, the usual case, that is the whole size.
void CanvasUIExtension::SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot) {
    if (!rectTransform) {
        return;
    }
    const engine::Vector2 size = rectTransform->SizeDelta();
    const engine::Vector2 oldPivot = rectTransform->Pivot();
    rectTransform->SetPivot(pivot);
    const engine::Vector2 shift(size.x * (oldPivot.x - pivot.x), size.y * (oldPivot.y - pivot.y));
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() - shift);
}

}  // namespace NimloExtension
