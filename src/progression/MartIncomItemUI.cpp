/*
 * Fills one map's row from the save data and runs its cycle of collecting and waiting. SetUp
 * stores the map index before anything else, because the texts, the marks and the clock are all
 * looked up by it. Plain and ad collections both end in Collect, which pays the coins and swaps
 * the collect group for the countdown; the timer's callback swaps them back. The buttons pay from
 * the reward stored by the last ResetInfor, not from a fresh reading of the progress.
 */
#include "progression/MartIncomItemUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/Constants.h"
#include "platform/core/Debug.h"
#include "services/AdManager.h"

namespace {

// Truncated toward zero and kept to what a balance holds, whatever a stored progress says.
int ClampedCoins(double coins) {
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. A negative amount becomes 0.
    return static_cast<int>(
        std::clamp(std::trunc(coins), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void MartIncomItemUI::Awake() {
    if (goButton) {
        goButton->onClick.AddListener(this, [this] { OnClickGo(); });
    }
    if (collectButton) {
        collectButton->onClick.AddListener(this, [this] { OnClickCollect(); });
    }
    if (collectExtraButton) {
        collectExtraButton->onClick.AddListener(this, [this] { OnClickCollectExtra(); });
    }
}

// The button callbacks capture this row, so they are removed under the same owner key before the
// row goes away.
void MartIncomItemUI::OnDestroy() {
    for (const engine::Ref<engine::Button>& button :
         {goButton, collectButton, collectExtraButton}) {
        if (button) {
            button->onClick.RemoveListener(this);
        }
    }
}

void MartIncomItemUI::SetUp(int mapIndex) {
    currentMapIndex = mapIndex;
    ResetInfor();
    SetUpTimer();
}

void MartIncomItemUI::ResetInfor() {
    // Without a data manager the row reads as locked, with no progress and no reward.
    const DataManager* data = DataManager::Ins();
    const bool unlocked = data && data->IsMapUnlocked(currentMapIndex);
    SetShown(unlockedGroup.Get(), unlocked);
    SetShown(lockedGroup.Get(), !unlocked);
    reward = data ? RewardFor(data->GetMapProgress(currentMapIndex)) : 0;
    const float fraction = data ? data->GetMapProgressPercent(currentMapIndex) : 0.0f;
    if (progressText) {
        progressText->SetText(ProgressText(currentMapIndex, fraction));
    }
    if (rewardText) {
        rewardText->SetText(fmt::format("{}", reward));
    }
    if (progressImage) {
        progressImage->SetFillAmount(fraction);
    }
    const GameManager* game = GameManager::Ins();
    // Without a game manager map 0 counts as the loaded one. The go button is the inverse of the
    // here mark and ignores the lock; a locked map is turned down by the listener in
    // MartIncomeGUI.
    const bool here = (game ? game->CurrentMapIndex() : 0) == currentMapIndex;
    SetShown(hereGroup.Get(), here);
    if (goButton) {
        goButton->GetGameObject().SetActive(!here);
    }
    // A map with no progress earns 0, so neither collect button can be pressed.
    for (const engine::Ref<engine::Button>& button : {collectButton, collectExtraButton}) {
        if (button) {
            button->SetInteractable(reward > 0);
        }
    }
}

void MartIncomItemUI::SetUpTimer() {
    const DataManager* data = DataManager::Ins();
    const int left = data ? data->GetTimeCollectMapRewardCountDown(currentMapIndex) : 0;
    if (left <= 0) {
        // The collect group keeps the look the row template gives it.
        SetShown(countDownGroup.Get(), false);
        return;
    }
    StartCountDown(left);
}

void MartIncomItemUI::StartCountDown(int timeCountDown) {
    SetShown(countDownGroup.Get(), true);
    SetShown(collectGroup.Get(), false);
    if (!collectTimer) {
        return;
    }
    // The row may be destroyed before the time is up, so the callback holds a reference it can
    // test rather than a bare pointer.
    const engine::Ref<MartIncomItemUI> self(this);
    collectTimer->CountDown(timeCountDown, [self] {
        if (self) {
            SetShown(self->countDownGroup.Get(), false);
            SetShown(self->collectGroup.Get(), true);
        }
    });
}

void MartIncomItemUI::OnClickGo() {
    OnGoToMapEvent.Invoke(currentMapIndex);
}

void MartIncomItemUI::OnClickCollect() {
    Collect(reward);
}

void MartIncomItemUI::OnClickCollectExtra() {
    // The extra is fixed at the click, so a refresh of the row during the ad does not change what
    // is paid.
    const int extra = ExtraReward(reward);
    AdManager* ads = AdManager::Ins();
    // With no ad service the extra is paid at once, without a video.
    if (!ads) {
        Collect(extra);
        return;
    }
    const engine::Ref<MartIncomItemUI> self(this);
    const unsigned askedIn = collections;
    ads->ShowRewardedVideo(AD_PLACEMENT, [self, extra, askedIn](bool rewarded) {
        if (self && rewarded) {
            self->OnExtraAdAnswered(askedIn, extra);
        }
    });
}

std::string MartIncomItemUI::ProgressText(int mapIndex, float fraction) {
    // A fraction of 0.0625 is 6.25 percent or 62.5 tenths; the tie goes to the even 62 and shows
    // as 6.2.
    const float percent = fraction * 100.0f;
    // Tenths, rounded in the default mode: to nearest, ties to the even digit.
    const auto tenths = static_cast<long long>(std::nearbyint(static_cast<double>(percent) * 10.0));
    // A whole percentage loses its decimal: 500 tenths print as 50, while 333 print as 33.3.
    const std::string shown = tenths % 10 == 0 ? fmt::format("{}", tenths / 10)
                                               : fmt::format("{}.{}", tenths / 10, tenths % 10);
    return fmt::format(PROGRESS_FORMAT, mapIndex + 1, shown);
}

int MartIncomItemUI::RewardFor(int mapProgress) {
    // Multiplied as double, since a very large stored progress would overflow an int before the
    // clamp could act.
    return ClampedCoins(static_cast<double>(REWARD_PER_PROGRESS) * mapProgress);
}

int MartIncomItemUI::ExtraReward(int reward) {
    // The half coin is dropped: a reward of 5 gives 7.5 and pays 7.
    return ClampedCoins(static_cast<double>(static_cast<float>(reward) * EXTRA_MULTIPLIER));
}

void MartIncomItemUI::OnExtraAdAnswered(unsigned askedIn, int extra) {
    // If the ad was asked for at count 0 and a plain collection has since raised it to 1, the
    // answer still carries 0 and is dropped. Of two ads asked for at the same count, only the
    // first answer pays.
    if (askedIn != collections) {
        engine::Debug::Log(
            fmt::format("Mart {} income was collected while its ad ran; the {} "
                        "coins of the extra are not paid as well",
                        currentMapIndex + 1, extra));
        return;
    }
    Collect(extra);
}

void MartIncomItemUI::Collect(int coins) {
    // Counted before the payment and its event, so any ad answer still pending is already out of
    // date by then.
    ++collections;
    DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    data->EarnMoney(coins);
    OnIncomeCollected.Invoke(coins);
    data->CollectMapReward(currentMapIndex);
    // A new collection starts the full delay directly; SetUpTimer is for picking up a clock that
    // is already running.
    StartCountDown(Constants::TIME_DELAY_COLLECT_MAP_REWARD);
}
