/*
 * Sizes the group to the height of its rows, then places each active child in its cell. Rebuild
 * and ContentHeight count children by the same test, ActiveRect, so the height matches the cells
 * filled. Cell positions are measured from the group's upper-left corner.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Null for a child that is inactive or has no RectTransform; such a child takes no cell.
RectTransform* ActiveRect(Transform& child) {
    auto* rect = child.GetGameObject().GetComponent<RectTransform>();
    return rect && child.GetGameObject().ActiveSelf() ? rect : nullptr;
}

}  // namespace

int GridLayoutGroup::Columns() const {
    return std::clamp(constraintCount, 1, MAX_COLUMNS);
}

int GridLayoutGroup::ActiveChildCount() const {
    int count = 0;
    for (Transform* child : GetTransform().Children()) {
        count += ActiveRect(*child) ? 1 : 0;
    }
    return count;
}

float GridLayoutGroup::HeightOfRows(int children) const {
    // Rounds up so a part-filled row counts: 5 children in 2 columns give 6 / 2 = 3 rows. No
    // children give 0 rows.
    const int rows = (children + Columns() - 1) / Columns();
    // Without the test, 0 rows would subtract one spacing from the paddings.
    const float between = rows > 1 ? spacing.y * static_cast<float>(rows - 1) : 0.0f;
    return paddingTop + paddingBottom + cellSize.y * static_cast<float>(rows) + between;
}

float GridLayoutGroup::ContentHeight() const {
    return HeightOfRows(ActiveChildCount());
}

void GridLayoutGroup::Rebuild() {
    RectTransform* own = GetComponent<RectTransform>();
    // With no rectangle of its own to size, the group leaves its children untouched.
    if (!own) {
        return;
    }
    const float height = ContentHeight();
    // Through the size delta, so the group's anchors and pivot stay as content set them.
    own->SetSizeDelta(own->SizeDelta() +
                      Vector2(0.0f, height - RectTransformUtility::LocalRect(*own).height));
    // Counts placed children only, so skipped ones leave no gap. With 2 columns, index 3 falls in
    // column 1, row 1.
    int index = 0;
    for (Transform* transform : GetTransform().Children()) {
        RectTransform* child = ActiveRect(*transform);
        if (!child) {
            continue;
        }
        const int column = index % Columns();
        const int row = index / Columns();
        const float left = paddingLeft + (cellSize.x + spacing.x) * static_cast<float>(column);
        const float top = paddingTop + (cellSize.y + spacing.y) * static_cast<float>(row);
        const Vector2 pivot = child->Pivot();
        // Both anchors sit on the parent's upper-left corner, which makes the size delta the
        // child's full size and the position an offset from that corner.
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        child->SetSizeDelta(cellSize);
        // The position is that of the pivot, with y pointing up, hence the minus sign. A 100 x 100
        // cell at left 0, top 0 with a centred pivot gets (50, -50).
        child->SetAnchoredPosition(
            {left + cellSize.x * pivot.x, -(top + cellSize.y * (1.0f - pivot.y))});
        ++index;
    }
}

}  // namespace engine
