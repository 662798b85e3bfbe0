#pragma once

#include <vector>

#include "goods/ProductContainer.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A pile whose goods stand in slot transforms placed in the scene, up to a capacity.
class FixedPositionProductContainer : public ProductContainer {
public:
    // The smaller of the capacity and the number of slots.
    int MaxSlotCount() const;
    int Capacity() const { return capacity; }

    engine::Vector3 GetGenerateWorldPosition() const override;
    engine::Vector3 GetGenerateWorldRotation() const override;
    bool CanPushProduct() const override;
    // A capacity set before the pile loads survives the load.
    void SetMaxCapcity(int capcity) override;
    // Without a capacity set earlier, the capacity is the number of slots.
    void Load() override;

    // Authoring aid: every descendant tagged "ProductSlot", depth first, becomes a slot.
    void GetPositions();
    int SlotCount() const { return static_cast<int>(productSlots.size()); }

    template <class R>
    static void Reflect(R& r) {
        ProductContainer::Reflect(r);
        r.Field("productSlots", &FixedPositionProductContainer::productSlots);
        r.Field("capacity", &FixedPositionProductContainer::capacity);
    }

private:
    // The slot of the next good; the last slot when the pile is full (callers test
    // CanPushProduct first, so that is only ever a read for display).
    engine::Transform* NextSlot() const;

    std::vector<engine::Ref<engine::Transform>> productSlots;
    int capacity = 0;
    bool isSettedCapacity = false;  // sic
};
