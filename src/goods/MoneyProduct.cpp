/*
 * Credits coins when the player picks up a bill, unless the bill was marked as shown only.
 */
#include "goods/MoneyProduct.h"

#include "data/DataManager.h"
#include "platform/core/Debug.h"

void MoneyProduct::Init(engine::Vector3 startPosition, engine::Vector3 startRotation) {
    Place(startPosition, startRotation);
    SetModelScale(1.0f);
}

void MoneyProduct::OnSpawn() {
    Product::OnSpawn();
    // A reused bill may still carry the shown-only mark from its last use, so each spawn clears
    // it.
    paysOnCollect = true;
}

void MoneyProduct::OnPlayerCollect() {
    if (!paysOnCollect) {
        return;
    }
    DataManager* data = DataManager::Ins();
    if (!data) {
        engine::Debug::LogError(
            "A money bill was picked up before the DataManager started; "
            "its coins are lost");
        return;
    }
    const int coins = data->MoneyReceived();
    data->EarnMoneyInMap(coins);
    // Raised after the coins are credited, with the same amount, so the two agree.
    OnCoinsCollected.Invoke(coins);
}
