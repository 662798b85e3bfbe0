/*
 * Listens for collected coins and either adds them to the text now showing or spawns a new one
 * over the player and bounces the bar's icon.
 */
#include "ui/CoinGainFeedback.h"

#include "flow/MartManager.h"
#include "foundation/ServiceLocator.h"
#include "goods/MoneyProduct.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/PlayGUI.h"

void CoinGainFeedback::Start() {
    MoneyProduct::OnCoinsCollected.AddListener(this,
                                               [this](int coins) { OnCoinsCollected(coins); });
}

void CoinGainFeedback::OnDestroy() {
    MoneyProduct::OnCoinsCollected.RemoveListener(this);
}

void CoinGainFeedback::OnCoinsCollected(int coins) {
    const float now = engine::Time::GameTime();
    // The window counts from the text's start, not from the last addition. With 0.3 and a start at
    // 10.0, coins at 10.2 are added, while those at 10.4 get a new text and the older one finishes
    // by itself.
    if (CoinGainText* showing = Current(); showing && now - currentSince < mergeSeconds) {
        showing->Add(coins);
        return;
    }
    current = SpawnOverPlayer();
    currentSince = now;
    if (current) {
        current->Show(coins);
    }
    // The icon bounces even when no text could be spawned; merged coins do not bounce it again.
    if (coinBar) {
        coinBar->BounceIcon();
    }
}

CoinGainText* CoinGainFeedback::Current() const {
    return current.Get();
}

CoinGainText* CoinGainFeedback::SpawnOverPlayer() {
    auto* mart = NimloExtension::Common::ServiceLocator::Instance()->GetService<MartManager>(false);
    Player* player = mart ? mart->MainPlayer() : nullptr;
    auto* screen = GetComponent<PlayGUI>();
    if (!player || !screen || !coinGainPrefab) {
        return nullptr;
    }
    return screen->SpawnControlPositionUI<CoinGainText>(coinGainPrefab.Get(),
                                                        &player->GetTransform());
}
