#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/anim/JumpIcon.h"

// Beside the coin bar's icon: every rise of the balance pops a coin out of the icon (a pooled
// JumpIcon, which jumps, fades and goes back to the pool by itself). A fall pops nothing.
class CoinPopEffect : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    void OnCoinChange();
    int PoppedCount() const { return poppedCount; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("coinPrefab", &CoinPopEffect::coinPrefab);
    }

private:
    void PopCoin();

    engine::Ref<NimloExtension::UI::JumpIcon> coinPrefab;  // a prefab asset, copied by the pool
    int shownCoins = 0;
    int poppedCount = 0;
};
