#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/RequirementItem.h"
#include "ui/UIPositionControl.h"
#include "vehicles/ProductRequirement.h"

// A list of order lines over a world point (a car's order). Lines are made as the longest
// list needs them and then reused: a shorter list hides the rest.
class UIMultiRequirement : public UIPositionControl {
public:
    void UpdateList(const std::vector<ProductRequirement>& requirements);

    const std::vector<engine::Ref<RequirementItem>>& SpawnedItems() const { return spawnedItems; }

    template <class R>
    static void Reflect(R& r) {
        UIPositionControl::Reflect(r);
        r.Field("rootRequirements", &UIMultiRequirement::rootRequirements);
        r.Field("requirementItemprefab", &UIMultiRequirement::requirementItemprefab);
    }

private:
    static void StackBelowPrevious(RequirementItem& line, std::size_t index);

    engine::Ref<engine::Transform> rootRequirements;
    engine::Ref<RequirementItem> requirementItemprefab;
    std::vector<engine::Ref<RequirementItem>> spawnedItems;
};
