/*
 * Tests a screen point against the masks on an object and its ancestors, asking
 * RectTransformUtility about each rectangle, and stops at the first mask that leaves the point
 * outside.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::ClipsAway(const GameObject& object, Vector2 screenPoint) {
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        const GameObject& at = node->GetGameObject();
        const RectMask2D* mask = at.GetComponent<RectMask2D>();
        const RectTransform* rect = at.GetComponent<RectTransform>();
        // A disabled mask, or one without a RectTransform, clips nothing. One scaled to zero
        // contains no point and so clips everything.
        if (mask && rect && mask->IsActiveAndEnabled() &&
            !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
