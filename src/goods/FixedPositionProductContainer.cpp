/*
 * Keeps goods on slots placed in the scene and mirrors the count on a badge. Load settles the
 * capacity, lets the base class load the goods, then brings out the badge; after that Save and
 * SetMaxCapcity refresh it. The badge is optional, so each use of it checks for null first.
 */
#include "goods/FixedPositionProductContainer.h"

#include <algorithm>

#include "foundation/ServiceLocator.h"
#include "goods/TransformExtensions.h"
#include "ui/PlayGUI.h"
#include "ui/RequirementDisplay.h"

using engine::Vector3;

int FixedPositionProductContainer::MaxSlotCount() const {
    // A capacity of 10 over 8 slots takes 8 goods; a capacity of 5 takes 5.
    return std::min(capacity, SlotCount());
}

Vector3 FixedPositionProductContainer::SlotWorldPosition(int index) const {
    engine::Transform* slot = SlotAt(index);
    // Without a usable slot, goods go to the pile's own position.
    return slot ? slot->Position() : GetTransform().Position();
}

Vector3 FixedPositionProductContainer::GetGenerateWorldRotation() const {
    // The drawn count is the index of the next good to be drawn, so a new good takes the rotation
    // of the slot it will fill.
    engine::Transform* slot = SlotAt(DrawnCount());
    return slot ? slot->LocalEulerAngles() : Vector3::Zero();
}

bool FixedPositionProductContainer::CanPushProduct() const {
    return ProductCount() < MaxSlotCount();
}

void FixedPositionProductContainer::SetMaxCapcity(int capcity) {
    capacity = capcity;
    // Tells a later Load not to replace this value with the number of slots.
    isSettedCapacity = true;
    UpdateDisplay();
}

void FixedPositionProductContainer::Save() {
    ProductContainer::Save();
    UpdateDisplay();
}

void FixedPositionProductContainer::Load() {
    // Before the goods are made, so that the badge and the first pushes see the capacity.
    if (!isSettedCapacity) {
        capacity = SlotCount();
    }
    ProductContainer::Load();
    SpawnDisplay();
    // Updates made before the badge existed did nothing, so it is filled in here with the loaded
    // count.
    UpdateDisplay();
}

ProductRequirement FixedPositionProductContainer::GetCurrentOrder() const {
    return ProductRequirement{ProductData(), ProductCount(), MaxSlotCount()};
}

void FixedPositionProductContainer::UpdateDisplay() {
    if (RequirementDisplay* display = currentDisplay.Get()) {
        display->UpdateOrder(GetCurrentOrder());
    }
}

void FixedPositionProductContainer::OnPlayerEnter(Player&) {
    if (RequirementDisplay* display = currentDisplay.Get()) {
        display->ScaleUp();
    }
}

void FixedPositionProductContainer::OnPlayerExit(Player&) {
    if (RequirementDisplay* display = currentDisplay.Get()) {
        display->ScaleDown();
    }
}

void FixedPositionProductContainer::GetPositions() {
    // Cleared first, so that collecting again does not list a slot twice.
    productSlots.clear();
    for (engine::GameObject* slot :
         TransformExtensions::FindObjectsWithTag(GetTransform(), "ProductSlot")) {
        productSlots.emplace_back(&slot->GetTransform());
    }
}

// Without a play screen (tools, tests of a pile alone) the pile works without its badge.
void FixedPositionProductContainer::SpawnDisplay() {
    // A badge already out is kept, so a repeated Load does not bring out a second one.
    if (currentDisplay || !uiRequirementPrefab) {
        return;
    }
    auto* gui = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (!gui) {
        return;
    }
    currentDisplay = gui->SpawnControlPositionUI<RequirementDisplay>(uiRequirementPrefab.Get(),
                                                                     requirementFollowTarget.Get());
}

engine::Transform* FixedPositionProductContainer::SlotAt(int index) const {
    // Must come before the clamp: with no slots the upper bound would be -1, below the lower
    // bound, which std::clamp does not allow. With 8 slots, index 10 becomes 7.
    if (productSlots.empty()) {
        return nullptr;
    }
    return productSlots[std::clamp(index, 0, SlotCount() - 1)].Get();
}
