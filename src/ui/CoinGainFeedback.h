#pragma once

#include "foundation/PooledRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/CoinGainText.h"
#include "ui/GetPointBar.h"

// On the play screen: money the player picks up shows as a rising "+N" over the player and
// pops the coin bar's icon. Bills arrive one per physics step, so those picked up within
// `mergeSeconds` of the text's start add to it rather than stacking texts on each other. The
// coin bar's number itself changes with the balance, at once.
class CoinGainFeedback : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    void OnCoinsCollected(int coins);
    // The "+N" now showing; null when none is.
    CoinGainText* Current() const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("coinGainPrefab", &CoinGainFeedback::coinGainPrefab);
        r.Field("coinBar", &CoinGainFeedback::coinBar);
        r.Field("mergeSeconds", &CoinGainFeedback::mergeSeconds);
    }

private:
    CoinGainText* SpawnOverPlayer();

    engine::Ref<CoinGainText> coinGainPrefab;  // a prefab asset, copied by the pool
    engine::Ref<NimloExtension::UI::GetPointBar> coinBar;
    float mergeSeconds = 0.3f;  // game seconds
    // The text of this lending only: once back in the pool it reads as empty.
    NimloExtension::Common::PooledRef<CoinGainText> current;
    float currentSince = 0.0f;
};
