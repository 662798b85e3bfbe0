#pragma once

#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// Searches below a transform used by the authoring aids of stacks and piles.
class TransformExtensions {
public:
    // Every descendant of `parent` tagged `tag`, depth first in child order (a child, then
    // what lies below it, then the next child); `parent` itself is never included.
    static std::vector<engine::GameObject*> FindObjectsWithTag(const engine::Transform& parent,
                                                               std::string_view tag);
};
