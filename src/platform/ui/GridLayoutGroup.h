#pragma once

#include "platform/core/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a grid of equal cells, as the engines' grid
// layout group does with a fixed column count and the upper-left start corner: row by row,
// left to right, each child sized to the cell, padding inside the edges and spacing between
// cells. A grid narrower than its rectangle starts at its left padding.
//
// The group sets its own height to its rows (paddings included), keeping its anchors and its
// pivot, so a ScrollRect can scroll it like a fitted VerticalLayoutGroup.
//
// The layout is made again every LateUpdate; Rebuild lays out at once.
class GridLayoutGroup final : public LayoutGroup {
public:
    // Kept to a count a screen can hold, whatever content asks for.
    static constexpr int MAX_COLUMNS = 64;

    void Rebuild() override;

    // Paddings and the rows of the active children, with spacing between the rows.
    float ContentHeight() const;
    // The constraint count, kept to [1, MAX_COLUMNS].
    int Columns() const;

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { cellSize = value; }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { spacing = value; }
    void SetConstraintCount(int value) { constraintCount = value; }

    template <class R>
    static void Reflect(R& r) {
        LayoutGroup::Reflect(r);
        r.Field("cellSize", &GridLayoutGroup::cellSize);
        r.Field("spacing", &GridLayoutGroup::spacing);
        r.Field("constraintCount", &GridLayoutGroup::constraintCount).AtLeast(1);
    }

private:
    int ActiveChildCount() const;
    float HeightOfRows(int children) const;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int constraintCount = 2;
};

}  // namespace engine
