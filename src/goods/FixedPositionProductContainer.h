#pragma once

#include <vector>

#include "foundation/PooledRef.h"
#include "goods/ProductContainer.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "ui/RequirementDisplay.h"
#include "vehicles/ProductRequirement.h"

// A pile whose goods stand in slot transforms placed in the scene, up to a capacity. With a
// badge template it shows a badge over requirementFollowTarget with what it holds of what it
// takes ("3/8"), grown while the player stands on the pile.
class FixedPositionProductContainer : public ProductContainer,
                                      public IPlayerEnterTrigger,
                                      public IPlayerExitTrigger {
public:
    // The smaller of the capacity and the number of slots.
    int MaxSlotCount() const;
    int Capacity() const { return capacity; }

    engine::Vector3 SlotWorldPosition(int index) const override;
    engine::Vector3 GetGenerateWorldRotation() const override;
    bool CanPushProduct() const override;
    // Every slot shows a good; goods beyond the slots are held.
    int DrawLimit() const override { return SlotCount(); }
    // A capacity set before the pile loads survives the load.
    void SetMaxCapcity(int capcity) override;
    // The badge follows every change of the count.
    void Save() override;
    // Without a capacity set earlier, the capacity is the number of slots; then the badge
    // comes out.
    void Load() override;

    // This pile's goods, how many it holds and how many it takes.
    ProductRequirement GetCurrentOrder() const;
    void UpdateDisplay();
    // Null without a badge template or a play screen.
    RequirementDisplay* CurrentDisplay() const { return currentDisplay.Get(); }
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;

    // Authoring aid: every descendant tagged "ProductSlot", depth first, becomes a slot.
    void GetPositions();
    int SlotCount() const { return static_cast<int>(productSlots.size()); }

    template <class R>
    static void Reflect(R& r) {
        ProductContainer::Reflect(r);
        r.Field("productSlots", &FixedPositionProductContainer::productSlots);
        r.Field("capacity", &FixedPositionProductContainer::capacity);
        r.Field("uiRequirementPrefab", &FixedPositionProductContainer::uiRequirementPrefab);
        r.Field("requirementFollowTarget", &FixedPositionProductContainer::requirementFollowTarget);
    }

private:
    // The slot of index `index`; the last slot beyond them (the pile holds those goods as a
    // count, so that is only ever where one lands or leaves).
    engine::Transform* SlotAt(int index) const;
    void SpawnDisplay();

    std::vector<engine::Ref<engine::Transform>> productSlots;
    int capacity = 0;
    bool isSettedCapacity = false;                        // sic
    engine::Ref<RequirementDisplay> uiRequirementPrefab;  // a prefab asset, copied by the pool
    engine::Ref<engine::Transform> requirementFollowTarget;
    NimloExtension::Common::PooledRef<RequirementDisplay> currentDisplay;
};
