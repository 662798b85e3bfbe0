#pragma once

#include "platform/core/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace NimloExtension {

class CanvasUIExtension {
public:
    // Keeps the colour's red, green and blue. Nothing happens for a missing graphic.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    // Moves the pivot while the rectangle stays where it is on screen: with point anchors the
    // anchored position shifts by size * (new pivot - old pivot); stretched rectangles stay
    // put as well. Nothing happens for a missing rectangle.
    static void SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot);
};

}  // namespace NimloExtension
