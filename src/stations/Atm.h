#pragma once

#include <cstdint>

#include "foundation/PooledRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "ui/UIAtmProgress.h"

namespace engine {
class AudioClip;
}
class Player;

// A cash machine. Stepping on it puts up a ring that fills in timeWaitShowAds seconds; when
// full, a rewarded ad ("get_money") is offered, and watching it pays a reward that grows with
// everything the player has ever earned. One offer per visit: after a payout or a refusal the
// player steps off and on again for the next ring. Stepping off removes the ring, and a ring
// on its way out never completes.
class Atm : public engine::Behaviour, public IPlayerEnterTrigger, public IPlayerExitTrigger {
public:
    static constexpr const char* AD_PLACEMENT = "get_money";
    // The payout table: BASE_REWARD up to FREE_EARNINGS earned, then STEP_REWARD more for
    // every EARNINGS_PER_STEP, at most MAX_STEPS steps (340 from 2010 coins on).
    static constexpr int BASE_REWARD = 10;
    static constexpr int FREE_EARNINGS = 30;
    static constexpr int EARNINGS_PER_STEP = 90;
    static constexpr int STEP_REWARD = 15;
    static constexpr int MAX_STEPS = 22;

    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;

    void ShowAdsPopup();
    // The ad was watched with the player still here: the sound, the ring goes, the money flies.
    void OnGetMoney();
    static int GetCoinByUsedCoin(int usedCoin);

    int MoneyReward() const { return moneyReward; }
    Player* StayingPlayer() const { return stayingPlayer.Get(); }
    UIAtmProgress* CurrentPopup() const { return currentPopup.Get(); }
    // How full the ring is, 0 to 1; 0 without one.
    float Fill() const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("timeWaitShowAds", &Atm::timeWaitShowAds).AtLeast(0.0f);
        r.Field("popupFollowPosition", &Atm::popupFollowPosition);
        r.Field("popupPrefab", &Atm::popupPrefab);
        r.Field("moneySpawnPosition", &Atm::moneySpawnPosition);
        r.Field("getMoneyAudio", &Atm::getMoneyAudio);
    }

private:
    void OnRingFilled(std::uint64_t offer);
    void OnAdAnswered(std::uint64_t offer, int reward, bool rewarded);
    void RemovePopup();

    float timeWaitShowAds = 0.0f;  // seconds
    engine::Ref<engine::Transform> popupFollowPosition;
    engine::Ref<UIAtmProgress> popupPrefab;  // a prefab asset, copied by the pool
    engine::Ref<engine::Transform> moneySpawnPosition;
    engine::AudioClip* getMoneyAudio = nullptr;

    NimloExtension::Common::PooledRef<UIAtmProgress> currentPopup;
    int moneyReward = 0;
    engine::Ref<Player> stayingPlayer;
    // Numbers the visits, so that an ad answer tells whether the player is still on the visit
    // it was asked for.
    std::uint64_t visit = 0;
};
