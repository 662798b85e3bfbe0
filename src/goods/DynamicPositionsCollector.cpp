/*
 * Computes where carried goods sit in columns and how many fit. SlotPosition is the one layout
 * rule: pushing asks it for the slot at the current count, and reordering applies it again to the
 * goods already held.
 */
#include "goods/DynamicPositionsCollector.h"

#include "goods/Product.h"

using engine::Vector3;

bool DynamicPositionsCollector::CanCollect() const {
    return Count() < maxObjectCanCollect;
}

Vector3 DynamicPositionsCollector::GetLocalPushPosition() const {
    return SlotPosition(Count());
}

Vector3 DynamicPositionsCollector::GetMaxPosition() const {
    const float height =
        maxObjectDistance + objectDistance * static_cast<float>(maxObjectInStack + 1);
    return RootPosition() + Vector3(0.0f, height, 0.0f);
}

void DynamicPositionsCollector::ReorderObjects() {
    for (int index = 0; index < Count(); ++index) {
        if (Product* product = At(index)) {
            product->SetLocalPosition(SlotPosition(index));
        }
    }
}

void DynamicPositionsCollector::SetUpgradeLevel(int level) {
    // Capacity and column height change together: level 2 gives 5 for both, so indices 0 to 4 stay
    // in column 0. They are set before the base call so that it runs with the new limits.
    maxObjectCanCollect = GetMaxStack(level);
    maxObjectInStack = GetMaxStack(level);
    StackCollector::SetUpgradeLevel(level);
}

Vector3 DynamicPositionsCollector::SlotPosition(int index) const {
    // With 4 goods per column, index 6 is column 1, row 2. The zero check also avoids dividing by
    // zero.
    const int column = maxObjectInStack > 0 ? index / maxObjectInStack : 0;
    const int row = maxObjectInStack > 0 ? index % maxObjectInStack : index;
    return RootPosition() + Vector3(0.0f, objectDistance * static_cast<float>(row),
                                    stackDistance * static_cast<float>(column));
}

Vector3 DynamicPositionsCollector::RootPosition() const {
    engine::Transform* root = rootPosition.Get();
    return root ? root->LocalPosition() : Vector3::Zero();
}
