#pragma once

#include <vector>

#include "goods/StackCollector.h"

// A stack whose slots are transforms placed in the scene; its capacity is their number.
class FixedPositionsCollector : public StackCollector {
public:
    bool CanCollect() const override;
    engine::Vector3 GetLocalPushPosition() const override;
    engine::Vector3 GetMaxPosition() const override;
    void ReorderObjects() override;

    // Authoring aid: every descendant tagged "ProductSlot", depth first, becomes a slot.
    void GetPositions();
    int SlotCount() const { return static_cast<int>(collectPositions.size()); }
    // Slot `index` in the collector's space; zero for a slot that is not there.
    engine::Vector3 SlotPosition(int index) const;

    template <class R>
    static void Reflect(R& r) {
        StackCollector::Reflect(r);
        r.Field("collectPositions", &FixedPositionsCollector::collectPositions);
    }

private:
    std::vector<engine::Ref<engine::Transform>> collectPositions;
};
