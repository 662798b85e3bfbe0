#include "goods/FixedPositionsCollector.h"

#include "goods/Product.h"
#include "goods/TransformExtensions.h"

using engine::Vector3;

bool FixedPositionsCollector::CanCollect() const {
    return Count() < SlotCount();
}

Vector3 FixedPositionsCollector::GetLocalPushPosition() const {
    // Past the last slot is a caller's mistake (CanCollect was not asked); the good then
    // lands on the last slot rather than nowhere.
    return SlotPosition(Count() < SlotCount() ? Count() : SlotCount() - 1);
}

// The marker is a child of the collector: its origin is the collector itself.
Vector3 FixedPositionsCollector::GetMaxPosition() const {
    return Vector3::Zero();
}

void FixedPositionsCollector::ReorderObjects() {
    for (int index = 0; index < Count() && index < SlotCount(); ++index) {
        if (Product* product = At(index)) {
            product->SetLocalPosition(SlotPosition(index));
        }
    }
}

// In the collector's space, so that slots nested below other objects of the carrier are
// reached as well as direct children.
Vector3 FixedPositionsCollector::SlotPosition(int index) const {
    engine::Transform* slot =
        index >= 0 && index < SlotCount() ? collectPositions[index].Get() : nullptr;
    return slot ? GetTransform().InverseTransformPoint(slot->Position()) : Vector3::Zero();
}

void FixedPositionsCollector::GetPositions() {
    collectPositions.clear();
    for (engine::GameObject* slot :
         TransformExtensions::FindObjectsWithTag(GetTransform(), "ProductSlot")) {
        collectPositions.emplace_back(&slot->GetTransform());
    }
}
