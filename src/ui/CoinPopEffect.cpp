#include "ui/CoinPopEffect.h"

#include "data/DataManager.h"
#include "foundation/PoolObjects.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void CoinPopEffect::Start() {
    const DataManager* data = DataManager::Ins();
    shownCoins = data ? data->Coin() : 0;
    DataManager::OnCoinChange.AddListener(this, [this] { OnCoinChange(); });
}

void CoinPopEffect::OnDestroy() {
    DataManager::OnCoinChange.RemoveListener(this);
}

void CoinPopEffect::OnCoinChange() {
    const DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    const int coins = data->Coin();
    if (coins > shownCoins) {
        PopCoin();
    }
    shownCoins = coins;
}

// The coin starts in the middle of this object (the bar's icon) at its natural size, whatever
// the icon's own bounce makes of the parent's scale at that moment.
void CoinPopEffect::PopCoin() {
    auto* pool = NimloExtension::Common::PoolObjects::Ins();
    if (!pool || !coinPrefab) {
        return;
    }
    auto* coin = pool->SpawnObject<NimloExtension::UI::JumpIcon>(coinPrefab.Get(), &GetTransform());
    if (!coin) {
        return;
    }
    coin->GetTransform().SetLocalScale(engine::Vector3::One());
    if (auto* rect = coin->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    }
    ++poppedCount;
}
