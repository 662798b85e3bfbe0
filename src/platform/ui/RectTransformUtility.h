#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Camera;
class Canvas;

// Rectangle maths between a RectTransform's own space and the screen.
//
// The outermost Canvas above an element covers the whole screen: its rectangle is the screen
// size divided by its scale factor, in reference pixels, with its lower-left corner at the
// screen's origin; the canvas object's own RectTransform is not used. Every element below it
// is laid out inside its parent's rectangle by its anchors, pivot, anchored position and size,
// and then scaled about its pivot by its Transform's local scale (x and y), so a panel that a
// tween grows takes its children and their hit areas with it. Rotations are not applied.
// Objects on the way up without a RectTransform take their parent's rectangle unchanged.
//
// An element's "world" space is the screen, in pixels with the origin at the lower-left corner,
// as for an overlay canvas of the common engines. An element's local space is its own
// rectangle in its own units (before its own scale), with the origin at its pivot.
class RectTransformUtility {
public:
    // The element's rectangle on the screen, in pixels.
    static RectTransform::Rect WorldRect(const RectTransform& element);
    // The element's rectangle in its own space: lower-left corner relative to the pivot, and
    // its size.
    static RectTransform::Rect LocalRect(const RectTransform& element);
    // Where the element's pivot lies on the screen.
    static Vector2 PivotScreenPoint(const RectTransform& element);
    // Moves the element (through its anchored position) so its pivot lies at the screen point.
    static void SetPivotScreenPoint(RectTransform& element, Vector2 screenPoint);
    // The change of anchored position that moves the element by the given screen pixels.
    static Vector2 ScreenDeltaToAnchoredDelta(const RectTransform& element, Vector2 screenDelta);
    // Screen pixels per unit of the element's own space: the canvas scale factor times the
    // local scales of the element and its parents.
    static Vector2 ScreenScale(const RectTransform& element);
    // The scale factor of the outermost canvas above the element for the current screen;
    // 1 when it lies under none.
    static float CanvasScaleFactor(const RectTransform& element);
    static Canvas* RootCanvas(const RectTransform& element);

    // Screen-space canvases map the screen the same way with or without a camera, so the
    // camera is accepted for the engines' signatures and not needed. Returns false only when
    // the element's scale is zero along an axis (nothing can be hit).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& element,
                                                   Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform& element, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // A world point through the camera; without a camera the point is taken as screen
    // pixels already (x, y), as for overlay canvases.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
