/*
 * Gathers tagged descendants by recursion, adding each child's own matches right after the child,
 * which gives the depth-first order. The search also goes below children that lack the tag.
 */
#include "goods/TransformExtensions.h"

std::vector<engine::GameObject*> TransformExtensions::FindObjectsWithTag(
    const engine::Transform& parent, std::string_view tag) {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : parent.Children()) {
        if (child->CompareTag(tag)) {
            found.push_back(&child->GetGameObject());
        }
        if (child->ChildCount() > 0) {
            std::vector<engine::GameObject*> below = FindObjectsWithTag(*child, tag);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}
