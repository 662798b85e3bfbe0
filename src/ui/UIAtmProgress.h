#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIProgress.h"

// The ATM's ring: fills while the player stands at the machine and shows what it pays.
class UIAtmProgress : public UIProgress {
public:
    // "+{0}" with the amount.
    void SetMoneyReward(int moneyReward);

    template <class R>
    static void Reflect(R& r) {
        UIProgress::Reflect(r);
        r.Field("moneyRewardText", &UIAtmProgress::moneyRewardText);
    }

private:
    engine::Ref<engine::Text> moneyRewardText;
};
