#include "goods/FixedPositionProductContainer.h"

#include <algorithm>

#include "goods/TransformExtensions.h"

using engine::Vector3;

int FixedPositionProductContainer::MaxSlotCount() const {
    return std::min(capacity, SlotCount());
}

Vector3 FixedPositionProductContainer::GetGenerateWorldPosition() const {
    engine::Transform* slot = NextSlot();
    return slot ? slot->Position() : GetTransform().Position();
}

Vector3 FixedPositionProductContainer::GetGenerateWorldRotation() const {
    engine::Transform* slot = NextSlot();
    return slot ? slot->LocalEulerAngles() : Vector3::Zero();
}

bool FixedPositionProductContainer::CanPushProduct() const {
    return ProductCount() < MaxSlotCount();
}

void FixedPositionProductContainer::SetMaxCapcity(int capcity) {
    capacity = capcity;
    isSettedCapacity = true;
}

void FixedPositionProductContainer::Load() {
    // Before the goods are made, so that a stored count is held to what the pile can take.
    if (!isSettedCapacity) {
        capacity = SlotCount();
    }
    ProductContainer::Load();
}

void FixedPositionProductContainer::GetPositions() {
    productSlots.clear();
    for (engine::GameObject* slot :
         TransformExtensions::FindObjectsWithTag(GetTransform(), "ProductSlot")) {
        productSlots.emplace_back(&slot->GetTransform());
    }
}

engine::Transform* FixedPositionProductContainer::NextSlot() const {
    if (productSlots.empty()) {
        return nullptr;
    }
    const int index = std::min(ProductCount(), SlotCount() - 1);
    return productSlots[index].Get();
}
