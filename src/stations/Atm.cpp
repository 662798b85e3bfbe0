#include "stations/Atm.h"

#include <algorithm>

#include "data/DataManager.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "ui/PlayGUI.h"

void Atm::OnPlayerEnter(Player& player) {
    stayingPlayer = &player;
    ++visit;
    ShowAdsPopup();
}

void Atm::OnPlayerExit(Player&) {
    stayingPlayer.Reset();
    ++visit;
    RemovePopup();
}

int Atm::GetCoinByUsedCoin(int usedCoin) {
    if (usedCoin <= FREE_EARNINGS) {
        return BASE_REWARD;
    }
    const int steps = (usedCoin - FREE_EARNINGS) / EARNINGS_PER_STEP;
    return BASE_REWARD + STEP_REWARD * std::min(steps, MAX_STEPS);
}

// t = 0: the ring pops up, empty; t = timeWaitShowAds: full, the ad is asked for; its answer
// pays or takes the ring away.
void Atm::ShowAdsPopup() {
    const DataManager* data = DataManager::Ins();
    moneyReward = GetCoinByUsedCoin(data ? data->TotalCoinEarned() : 0);
    RemovePopup();
    auto* screen = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    engine::Transform* over = popupFollowPosition ? popupFollowPosition.Get() : &GetTransform();
    UIAtmProgress* ring = screen && popupPrefab ? screen->SpawnControlPositionUI<UIAtmProgress>(
                                                      popupPrefab.Get(), over)
                                                : nullptr;
    const std::uint64_t offer = visit;
    const engine::Ref<Atm> self(this);
    if (!ring) {
        // Without a ring to watch, the offer is made at once.
        OnRingFilled(offer);
        return;
    }
    currentPopup = ring;
    ring->SetMoneyReward(moneyReward);
    ring->StartProgress(timeWaitShowAds, [self, offer] {
        if (self) {
            self->OnRingFilled(offer);
        }
    });
}

void Atm::OnRingFilled(std::uint64_t offer) {
    if (offer != visit || !stayingPlayer) {
        return;
    }
    AdManager* ads = AdManager::Ins();
    if (!ads) {
        OnGetMoney();
        return;
    }
    const engine::Ref<Atm> self(this);
    const int reward = moneyReward;
    ads->ShowRewardedVideo(AD_PLACEMENT, [self, offer, reward](bool rewarded) {
        if (self) {
            self->OnAdAnswered(offer, reward, rewarded);
        }
    });
}

// The answer may come after the player has stepped off (the ad ran on, or was closed late):
// the ad was watched, so its reward is paid, into the coins only, with nobody there to fly to.
void Atm::OnAdAnswered(std::uint64_t offer, int reward, bool rewarded) {
    if (!rewarded) {
        if (offer == visit) {
            RemovePopup();
        }
        return;
    }
    if (offer == visit && stayingPlayer) {
        OnGetMoney();
        return;
    }
    if (DataManager* data = DataManager::Ins()) {
        data->EarnMoneyInMap(reward);
    }
}

void Atm::OnGetMoney() {
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->PlaySFX(getMoneyAudio);
    }
    RemovePopup();
    if (Player* player = stayingPlayer.Get()) {
        player->ReceiveMoney(moneyReward, moneySpawnPosition.Get());
    }
}

float Atm::Fill() const {
    const UIAtmProgress* ring = currentPopup.Get();
    const engine::Image* image = ring ? ring->ProgressImage() : nullptr;
    return image ? image->FillAmount() : 0.0f;
}

void Atm::RemovePopup() {
    currentPopup.Recyle();
}
