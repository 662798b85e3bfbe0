/*
 * Adds the bar to the base class's line and refills it on each SetUp.
 */
#include "vehicles/CarRequirementItem.h"

void CarRequirementItem::SetUp(const ProductRequirement& requirement) {
    RequirementItem::SetUp(requirement);
    if (progressImage) {
        progressImage->SetFillAmount(Progress(requirement));
    }
}

float CarRequirementItem::Progress(const ProductRequirement& requirement) {
    if (requirement.TotalQuantity == 0) {
        return 0.0f;
    }
    // The casts avoid integer division, so 3 of 4 gives 0.75, not 0.
    return static_cast<float>(requirement.CurrentQuantity) /
           static_cast<float>(requirement.TotalQuantity);
}
