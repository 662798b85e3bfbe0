#pragma once

#include "goods/StackCollector.h"

// A stack laid out from spacings: columns of `maxObjectInStack` goods, the columns one behind
// the other along the local z axis. Its capacity follows the carrying upgrade.
class DynamicPositionsCollector : public StackCollector {
public:
    bool CanCollect() const override;
    engine::Vector3 GetLocalPushPosition() const override;
    engine::Vector3 GetMaxPosition() const override;
    void ReorderObjects() override;
    // From the first upgrade on the stack is one column as high as the capacity.
    void SetUpgradeLevel(int level) override;

    static int GetMaxStack(int upgradeLevel) { return upgradeLevel + 3; }
    // The local slot of stack index `index`.
    engine::Vector3 SlotPosition(int index) const;
    int MaxObjectCanCollect() const { return maxObjectCanCollect; }

    template <class R>
    static void Reflect(R& r) {
        StackCollector::Reflect(r);
        r.Field("rootPosition", &DynamicPositionsCollector::rootPosition);
        r.Field("objectDistance", &DynamicPositionsCollector::objectDistance);
        r.Field("stackDistance", &DynamicPositionsCollector::stackDistance);
        r.Field("maxObjectDistance", &DynamicPositionsCollector::maxObjectDistance);
        r.Field("maxObjectCanCollect", &DynamicPositionsCollector::maxObjectCanCollect);
        r.Field("maxObjectInStack", &DynamicPositionsCollector::maxObjectInStack);
    }

private:
    engine::Vector3 RootPosition() const;

    // A child of the collector; its local position is the slot of index 0.
    engine::Ref<engine::Transform> rootPosition;
    float objectDistance = 0.0f;     // up, between goods of one column
    float stackDistance = 0.0f;      // along local z, between columns
    float maxObjectDistance = 0.0f;  // between the top slot and the full marker
    int maxObjectCanCollect = 0;
    int maxObjectInStack = 0;  // goods per column; 0 makes one endless column
};
