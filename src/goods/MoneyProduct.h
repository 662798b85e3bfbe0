#pragma once

#include "goods/Product.h"
#include "platform/core/Event.h"

// A money bill: carried and piled like any good, and worth DataManager::MoneyReceived coins
// when the player picks it up. A bill flown in only to show a payment that was credited
// already (Player::ReceiveMoney) is worth nothing; every spawn makes a bill worth its coins
// again.
class MoneyProduct : public Product {
public:
    // Raised with the coins a picked-up bill has just credited (the play screen shows them).
    static inline engine::Event<int> OnCoinsCollected;

    void OnSpawn() override;
    // Picking this bill up pays nothing.
    void MarkAsShownOnly() { paysOnCollect = false; }
    bool PaysOnCollect() const { return paysOnCollect; }

    // As Product::Init, but the bill is at full size at once.
    void Init(engine::Vector3 startPosition, engine::Vector3 startRotation) override;
    void OnPlayerCollect() override;

    template <class R>
    static void Reflect(R& r) {
        Product::Reflect(r);
    }

private:
    bool paysOnCollect = true;
};
