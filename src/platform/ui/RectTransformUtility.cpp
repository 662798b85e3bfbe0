/*
 * Places UI elements on the screen by following the Transform tree down from the outermost canvas,
 * and converts points and distances between screen pixels and an element's own units. Rectangle
 * and point queries find the canvas and then build the chain of placements afresh on each call.
 * Nothing is cached, so results follow the current layout, at a cost that grows with the depth of
 * the tree. SetPivotScreenPoint is the one method that changes an element, and it touches only the
 * anchored position.
 */
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// How one node of the UI tree maps to the screen: its rectangle in its own units relative
// to its pivot, where that pivot lies on the screen, and screen pixels per own unit.
struct Placement {
    // For a laid-out element the lower-left corner is minus the size times the pivot, which puts
    // the pivot at the origin.
    RectTransform::Rect local;
    Vector2 pivotScreen;
    // May be zero or negative (mirrored), so code that divides by it has to check for zero first.
    Vector2 scale;
};

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// The outermost canvas at or above the node, or null.
Canvas* OutermostCanvas(const Transform& node) {
    // Each canvas found higher up replaces the one before, so a canvas nested in another never
    // wins.
    Canvas* outermost = nullptr;
    for (const Transform* at = &node; at; at = at->Parent()) {
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

// The screen itself, in the units of a canvas with the given scale factor.
Placement ScreenPlacement(float scaleFactor) {
    // A 1440 x 2560 screen at scale factor 2 gives a canvas of 720 x 1280 units, with its
    // lower-left corner serving as its pivot.
    const Vector2 size = ScreenSize() / scaleFactor;
    return {{0.0f, 0.0f, size.x, size.y}, Vector2::Zero(), Vector2(scaleFactor, scaleFactor)};
}

Placement Place(const Transform& node, const Transform* root, float scaleFactor) {
    // The recursion ends at the canvas or, when root is null, at the topmost object, which then
    // stands for the whole screen. The layout and local scale of that end node are not read.
    if (&node == root || !node.Parent()) {
        return ScreenPlacement(scaleFactor);
    }
    const Placement parent = Place(*node.Parent(), root, scaleFactor);
    const RectTransform* rect = node.GetGameObject().GetComponent<RectTransform>();
    // Such a node passes its parent's placement on whole, so its own local scale does not reach
    // its children either.
    if (!rect) {
        return parent;
    }
    const RectTransform::Rect inParent =
        rect->RectIn(Vector2(parent.local.width, parent.local.height));
    const Vector2 pivot = rect->Pivot();
    // From the parent's lower-left corner to its pivot-centred space.
    const Vector2 pivotInParent(parent.local.x + inParent.x + inParent.width * pivot.x,
                                parent.local.y + inParent.y + inParent.height * pivot.y);
    // The node's own scale goes only into the returned scale, not into the pivot's place, because
    // it acts about the pivot. On a 720-wide canvas at factor 2, a centred element 100 wide has
    // inParent.x 310, its pivot at 310 + 50 = 360 units and pivotScreen.x at 720.
    const Vector3 ownScale = node.LocalScale();
    return {
        {-inParent.width * pivot.x, -inParent.height * pivot.y, inParent.width, inParent.height},
        parent.pivotScreen + Vector2::Scale(parent.scale, pivotInParent),
        Vector2::Scale(parent.scale, Vector2(ownScale.x, ownScale.y))};
}

Placement PlaceTransform(const Transform& node) {
    Canvas* canvas = OutermostCanvas(node);
    // Without a canvas, one unit of the topmost object is one screen pixel.
    const float scaleFactor = canvas ? canvas->ScaleFactor(ScreenSize()) : 1.0f;
    return Place(node, canvas ? &canvas->GetTransform() : nullptr, scaleFactor);
}

Placement PlaceElement(const RectTransform& element) {
    return PlaceTransform(element.GetTransform());
}

bool ToLocal(const Placement& placement, Vector2 screenPoint, Vector2& localPoint) {
    // A zero scale cannot be inverted; localPoint then keeps the value the caller gave it.
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f) {
        return false;
    }
    const Vector2 offset = screenPoint - placement.pivotScreen;
    localPoint = Vector2(offset.x / placement.scale.x, offset.y / placement.scale.y);
    return true;
}

// Under a parent with zero scale a screen movement becomes no movement instead of an infinite one.
float DivideOrZero(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}

}  // namespace

RectTransform::Rect RectTransformUtility::WorldRect(const RectTransform& element) {
    const Placement placement = PlaceElement(element);
    const float x0 = placement.pivotScreen.x + placement.local.x * placement.scale.x;
    const float y0 = placement.pivotScreen.y + placement.local.y * placement.scale.y;
    const float x1 = x0 + placement.local.width * placement.scale.x;
    const float y1 = y0 + placement.local.height * placement.scale.y;
    // A negative scale swaps the corners, so they are put back in order. With the pivot at 100,
    // local x -10, width 20 and scale -2, x0 is 120 and x1 is 80, which gives x 80 and width 40.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

RectTransform::Rect RectTransformUtility::LocalRect(const RectTransform& element) {
    return PlaceElement(element).local;
}

Vector2 RectTransformUtility::PivotScreenPoint(const RectTransform& element) {
    return PlaceElement(element).pivotScreen;
}

void RectTransformUtility::SetPivotScreenPoint(RectTransform& element, Vector2 screenPoint) {
    // RectIn adds the anchored position to the pivot one for one, so adding the converted
    // difference lands the pivot on the point. Along an axis where the parent's scale is zero the
    // element stays where it is.
    const Vector2 delta = screenPoint - PivotScreenPoint(element);
    element.SetAnchoredPosition(element.AnchoredPosition() +
                                ScreenDeltaToAnchoredDelta(element, delta));
}

Vector2 RectTransformUtility::ScreenDeltaToAnchoredDelta(const RectTransform& element,
                                                         Vector2 screenDelta) {
    // The anchored position lives in the parent's units.
    const Transform* parent = element.GetTransform().Parent();
    if (!parent) {
        return Vector2::Zero();
    }
    // The element's own scale is left out because it does not change how far the pivot travels.
    // With a canvas factor of 2 and a parent scaled by 0.5, 10 pixels are 10 units.
    const Vector2 parentScale = PlaceTransform(*parent).scale;
    return {DivideOrZero(screenDelta.x, parentScale.x), DivideOrZero(screenDelta.y, parentScale.y)};
}

Vector2 RectTransformUtility::ScreenScale(const RectTransform& element) {
    return PlaceElement(element).scale;
}

float RectTransformUtility::CanvasScaleFactor(const RectTransform& element) {
    // Unlike ScreenScale, this leaves out the local scales between the canvas and the element.
    Canvas* canvas = RootCanvas(element);
    return canvas ? canvas->ScaleFactor(ScreenSize()) : 1.0f;
}

Canvas* RectTransformUtility::RootCanvas(const RectTransform& element) {
    return OutermostCanvas(element.GetTransform());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) {
        return {worldPoint.x, worldPoint.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& element,
                                                              Vector2 screenPoint,
                                                              const Camera* /*camera*/,
                                                              Vector2& localPoint) {
    return ToLocal(PlaceElement(element), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& element,
                                                        Vector2 screenPoint,
                                                        const Camera* /*camera*/) {
    const Placement placement = PlaceElement(element);
    Vector2 local;
    if (!ToLocal(placement, screenPoint, local)) {
        return false;
    }
    // The comparison is made in the element's own units, before its scale, so a mirrored element
    // needs no special case. A rectangle with negative width or height contains no point.
    const RectTransform::Rect& rect = placement.local;
    return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y &&
           local.y <= rect.y + rect.height;
}

}  // namespace engine
