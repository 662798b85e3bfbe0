#pragma once

#include <string>

#include "foundation/Timer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One row of the mart income screen, for one map (the game's spelling, "Incom", is kept):
// the mart's completion, its reward of twice its zones bought, and either the countdown to
// the next collection or the collect buttons, plain or with half as much again after an ad.
// The go button travels to the mart; the here mark stands on the row of the mart loaded.
//
// Ready (collect group) -> counting down (7200 s after a collection) -> ready. The clock is
// stored per map, so a row made later counts on from what is left.
class MartIncomItemUI : public engine::Behaviour {
public:
    static constexpr const char* PROGRESS_FORMAT = "Mart {0} - {1}% complete";
    static constexpr const char* AD_PLACEMENT = "extra_mart_income";
    static constexpr float EXTRA_MULTIPLIER = 1.5f;
    static constexpr int REWARD_PER_PROGRESS = 2;

    // Raised by the go button with the row's map.
    engine::Event<int> OnGoToMapEvent;
    // Raised by every row with the coins of each collection, once they are in the balance.
    static inline engine::Event<int> OnIncomeCollected;

    // Wires the buttons: a row's buttons work from the moment it is made.
    void Awake() override;
    void OnDestroy() override;

    void SetUp(int mapIndex);
    void SetCurrentMapIndex(int mapIndex) { currentMapIndex = mapIndex; }
    // Shows the map as it stands now: locked or not, completion, reward, here mark.
    void ResetInfor();
    // Starts the countdown with the seconds the map's clock has left, if any.
    void SetUpTimer();
    void StartCountDown(int timeCountDown);

    void OnClickGo();
    void OnClickCollect();
    // Asks for a rewarded video; its answer pays only if nothing was collected meanwhile, so
    // an answer that comes after a plain collection pays nothing more.
    void OnClickCollectExtra();

    // "Mart {m + 1} - {p}% complete": p is the percentage in single precision, to one decimal
    // with ties to the even digit, in its shortest form (50, 33.3).
    static std::string ProgressText(int mapIndex, float fraction);
    // Twice the zones bought, kept to what a balance holds whatever the save says.
    static int RewardFor(int mapProgress);
    static int ExtraReward(int reward);

    int CurrentMapIndex() const { return currentMapIndex; }
    int Reward() const { return reward; }
    engine::Text* ProgressLabel() const { return progressText.Get(); }
    engine::Image* ProgressImage() const { return progressImage.Get(); }
    engine::Text* RewardLabel() const { return rewardText.Get(); }
    Timer* CollectTimer() const { return collectTimer.Get(); }
    engine::GameObject* HereGroup() const { return hereGroup.Get(); }
    engine::GameObject* CountDownGroup() const { return countDownGroup.Get(); }
    engine::GameObject* CollectGroup() const { return collectGroup.Get(); }
    engine::GameObject* LockedGroup() const { return lockedGroup.Get(); }
    engine::Button* GoButton() const { return goButton.Get(); }
    engine::Button* CollectButton() const { return collectButton.Get(); }
    engine::Button* CollectExtraButton() const { return collectExtraButton.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("progressText", &MartIncomItemUI::progressText);
        r.Field("progressImage", &MartIncomItemUI::progressImage);
        r.Field("rewardText", &MartIncomItemUI::rewardText);
        r.Field("collectTimer", &MartIncomItemUI::collectTimer);
        r.Field("hereGroup", &MartIncomItemUI::hereGroup);
        r.Field("countDownGroup", &MartIncomItemUI::countDownGroup);
        r.Field("collectGroup", &MartIncomItemUI::collectGroup);
        r.Field("goButton", &MartIncomItemUI::goButton);
        r.Field("collectButton", &MartIncomItemUI::collectButton);
        r.Field("collectExtraButton", &MartIncomItemUI::collectExtraButton);
        r.Field("LockedGroup", &MartIncomItemUI::lockedGroup);
        r.Field("UnlockedGroup", &MartIncomItemUI::unlockedGroup);
    }

private:
    void OnExtraAdAnswered(unsigned askedIn, int extra);
    // Pays `coins` to the balance, counted to no map, and restarts the map's clock. The
    // buttons offer it only while the collect group shows: the row's own timer, not a second
    // reading of the clock, says when the reward is due.
    void Collect(int coins);

    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<Timer> collectTimer;
    engine::Ref<engine::GameObject> hereGroup;
    engine::Ref<engine::GameObject> countDownGroup;
    engine::Ref<engine::GameObject> collectGroup;
    engine::Ref<engine::Button> goButton;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> collectExtraButton;
    engine::Ref<engine::GameObject> lockedGroup;
    engine::Ref<engine::GameObject> unlockedGroup;

    int currentMapIndex = 0;
    int reward = 0;
    // Counts the collections, so that an ad answer knows whether one came before it.
    unsigned collections = 0;
};
