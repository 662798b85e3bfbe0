/*
 * Lays out a group's active children in two passes. Measure collects them into the shared rows
 * list and adds up the height, then Rebuild walks those rows from the top down and places each
 * child. The height has to come first, because the alignment offset depends on it. ContentHeight
 * runs only the measuring pass, so it refills rows too, although it is const.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

// 0 for upper or left, 0.5 for the middle or centre, 1 for lower or right.
float VerticalFactor(ChildAlignment alignment) {
    // Relies on the enum listing three horizontal choices per vertical one: value 5 gives 5 / 3 =
    // 1 here, so 0.5, and 5 % 3 = 2 below, so 1.
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

float HorizontalFactor(ChildAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

Vector2 SizeOf(const RectTransform& rect) {
    const RectTransform::Rect local = RectTransformUtility::LocalRect(rect);
    return {local.width, local.height};
}

}  // namespace

float VerticalLayoutGroup::Measure(Vector2 ownSize) const {
    rows.clear();
    const float innerWidth = ownSize.x - paddingLeft - paddingRight;
    for (Transform* child : GetTransform().Children()) {
        auto* rect = child->GetGameObject().GetComponent<RectTransform>();
        if (!rect || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        const RectTransform::Rect inGroup = rect->RectIn(ownSize);
        rows.push_back({rect, {controlChildWidth ? innerWidth : inGroup.width, inGroup.height}});
    }
    float height = paddingTop + paddingBottom;
    for (const Row& row : rows) {
        height += row.size.y;
    }
    // size() is unsigned, so with no rows the subtraction would wrap to a huge count; three rows
    // add two spacings.
    if (rows.size() > 1) {
        height += spacing * static_cast<float>(rows.size() - 1);
    }
    return height;
}

float VerticalLayoutGroup::ContentHeight() const {
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? Measure(SizeOf(*own)) : 0.0f;
}

void VerticalLayoutGroup::Rebuild() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    Vector2 ownSize = SizeOf(*own);
    const float stackHeight = Measure(ownSize);
    if (fitHeightToContent) {
        // Through the size delta, so the group's anchors and pivot stay as content set them.
        own->SetSizeDelta(own->SizeDelta() + Vector2(0.0f, stackHeight - ownSize.y));
        // Keeps the local copy in step, so no room is left over and the stack starts at the top
        // padding.
        ownSize.y = stackHeight;
    }
    const float innerWidth = ownSize.x - paddingLeft - paddingRight;
    // Room left over (negative when the stack overflows) goes above the stack by the alignment.
    float top = paddingTop + (ownSize.y - stackHeight) * VerticalFactor(childAlignment);
    for (const Row& row : rows) {
        RectTransform& child = *row.rect;
        const Vector2 pivot = child.Pivot();
        const float left =
            paddingLeft + (innerWidth - row.size.x) * HorizontalFactor(childAlignment);
        child.SetAnchorMin({0.0f, 1.0f});
        child.SetAnchorMax({0.0f, 1.0f});
        child.SetSizeDelta(row.size);
        // The pivot is what gets placed, with y pointing up: a 100 by 40 child at left 10 and top
        // 20 with a centred pivot goes to (60, -40).
        child.SetAnchoredPosition(
            {left + row.size.x * pivot.x, -(top + row.size.y * (1.0f - pivot.y))});
        top += row.size.y + spacing;
    }
}

}  // namespace engine
