#pragma once

#include "goods/DynamicPositionProductContainer.h"

// A pile of money bills (at a cashier desk) that pays the player who walks over it, one bill
// per physics step. The very first time it loads it places defaultMoney bills, once for the
// life of the save ("GENERATE_FIRST_MONEY" + its unique id).
class MoneyContainer : public DynamicPositionProductContainer {
public:
    static constexpr const char* GENERATE_FIRST_MONEY = "GENERATE_FIRST_MONEY";

    // Developer mode only: the key G adds one bill.
    void Update() override;
    void OnPlayerStay(Player& player) override;
    void Load() override;

    template <class R>
    static void Reflect(R& r) {
        DynamicPositionProductContainer::Reflect(r);
        r.Field("defaultMoney", &MoneyContainer::defaultMoney);
    }

private:
    int defaultMoney = 0;
};
