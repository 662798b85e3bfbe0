/*
 * Shows the payout with a plus sign: 50 becomes "+50".
 */
#include "ui/UIAtmProgress.h"

#include <string>

void UIAtmProgress::SetMoneyReward(int moneyReward) {
    if (engine::Text* text = moneyRewardText.Get()) {
        text->SetText("+" + std::to_string(moneyReward));
    }
}
