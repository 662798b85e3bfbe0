#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/ChildAlignment.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

class RectTransform;

// Stacks the active children of its object top to bottom inside its rectangle, as the
// engines' vertical layout group does: padding inside the edges, spacing between children,
// each child keeping its own height (and width, unless the group controls the width, when it
// spans the space between the side paddings). Children that leave room are placed by the
// child alignment: the stack as a whole vertically, each child horizontally. Children are
// anchored at the group's upper-left corner with their rectangle's current size, so their own
// anchors, anchored position and size delta are the group's to set.
//
// With fitHeightToContent the group also sets its own height to the stack's (paddings
// included), keeping its anchors and its pivot, as a content size fitter does for a scroll
// view's content.
//
// The layout is made again every LateUpdate, so children added, removed, switched on or off
// or resized are in place before the frame is drawn; Rebuild lays out at once.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    void Rebuild() override;

    // The stack's height: paddings, the active children and the spacing between them.
    float ContentHeight() const;

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    ChildAlignment Alignment() const { return childAlignment; }
    void SetAlignment(ChildAlignment value) { childAlignment = value; }
    bool ControlsChildWidth() const { return controlChildWidth; }
    void SetControlsChildWidth(bool value) { controlChildWidth = value; }
    bool FitsHeightToContent() const { return fitHeightToContent; }
    void SetFitsHeightToContent(bool value) { fitHeightToContent = value; }

    template <class R>
    static void Reflect(R& r) {
        LayoutGroup::Reflect(r);
        r.Field("spacing", &VerticalLayoutGroup::spacing);
        r.Field("childAlignment", &VerticalLayoutGroup::childAlignment);
        r.Field("controlChildWidth", &VerticalLayoutGroup::controlChildWidth);
        r.Field("fitHeightToContent", &VerticalLayoutGroup::fitHeightToContent);
    }

private:
    struct Row {
        RectTransform* rect;
        Vector2 size;
    };
    // Fills `rows` with the active children; returns the stack's height.
    float Measure(Vector2 ownSize) const;

    // The rows of the last measure, kept so that a layout made every frame allocates only when
    // the group gains children.
    mutable std::vector<Row> rows;

    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool controlChildWidth = false;
    bool fitHeightToContent = false;
};

}  // namespace engine
