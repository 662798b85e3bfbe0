#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The coin counter at the top of the play screen; it shakes when a purchase finds too few
// coins.
class CoinBar : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateCoin();
    // A warning raised while the shake still runs is dropped.
    void PlayWarning();
    bool IsPlayingWarning() const { return isPlayingWarning; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("coinText", &CoinBar::coinText);
    }

private:
    engine::Ref<engine::Text> coinText;
    bool isPlayingWarning = false;
};
