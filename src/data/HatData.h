#pragma once

#include "data/HatUnlockType.h"
#include "data/ItemData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A hat of the shop, worn by the player.
class HatData : public ItemData {
public:
    // Coins charged when UnlockType is Coin.
    int Cost() const { return cost; }
    void SetCost(int value) { cost = value; }
    // The template the player wears a copy of; empty wears nothing.
    const engine::Ref<engine::GameObject>& Model() const { return model; }
    void SetModel(engine::Ref<engine::GameObject> value) { model = std::move(value); }
    HatUnlockType UnlockType() const { return unlockType; }
    void SetUnlockType(HatUnlockType value) { unlockType = value; }

    template <class R>
    static void Reflect(R& r) {
        ItemData::Reflect(r);
        r.Field("Cost", &HatData::cost).AtLeast(0);
        r.Field("Model", &HatData::model);
        r.Field("UnlockType", &HatData::unlockType);
    }

private:
    int cost = 0;
    engine::Ref<engine::GameObject> model;
    HatUnlockType unlockType = HatUnlockType::Coin;
};
