#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/BaseGUI.h"
#include "ui/RequirementItem.h"
#include "vehicles/ProductRequirement.h"

// The phone screen of the car waiting at the mart ("PhoneOrderGUI"): its order lines with
// their progress and the reward of the whole order. Once every line is complete the player
// collects the reward, or three times it after a rewarded ad. The screen does not know the
// car: it reports the multiplier through OnCollect, which the car spot listens to.
//
// An ad answer can come long after the tap (the ad runs on while the car's time runs out, or
// another car arrives). Each showing of an order gets its own number, bumped by an accepted
// Open, by Close and by a list of other lines; an answer collects only for the showing it
// was asked in.
class PhoneOrderGUI : public NimloExtension::GUI::BaseGUI {
public:
    static constexpr const char* AD_PLACEMENT = "phone_call_multiple";
    static constexpr int REWARD_PER_PRICE = 10;
    static constexpr float FIT_CONTENT_DELAY = 0.1f;  // seconds after an opening, unscaled
    static constexpr float MULTIPLE_COLLECT = 3.0f;

    // The reward multiplier the player chose: 1, or 3 after a watched ad.
    static inline engine::Event<float> OnCollect;

    void SetUp() override;
    void OnDestroy() override;
    // initParams[0] is the car's order, a std::vector<ProductRequirement>.
    void Open(const std::vector<std::any>& initParams, std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

    // Shows one line per order line, making lines as needed and hiding the rest.
    void UpdateList(const std::vector<ProductRequirement>& requirements);
    void OnClickCloseButton();
    void OnClickCollectButton();
    void OnClickMultipleCollectButton();

    // The order on show.
    const std::vector<ProductRequirement>& Order() const { return order; }
    // Every line made so far, hidden ones included, in list order.
    const std::vector<engine::Ref<RequirementItem>>& SpawnedItems() const { return spawnedItems; }
    std::string RewardText() const;
    engine::Button* CollectButton() const { return collectButton.Get(); }
    engine::Button* MultipleCollectButton() const { return multipleCollectButton.Get(); }

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("closeButton", &PhoneOrderGUI::closeButton);
        r.Field("collectButton", &PhoneOrderGUI::collectButton);
        r.Field("multipleCollectButton", &PhoneOrderGUI::multipleCollectButton);
        r.Field("rewardCoinText", &PhoneOrderGUI::rewardCoinText);
        r.Field("rootRequirements", &PhoneOrderGUI::rootRequirements);
        r.Field("requirementItemPrefab", &PhoneOrderGUI::requirementItemPrefab);
        r.Field("contentSizeFitter", &PhoneOrderGUI::contentSizeFitter);
    }

private:
    // The order passed to Open; empty, with a warning, when the parameter is not an order.
    std::vector<ProductRequirement> OrderOf(const std::vector<std::any>& initParams) const;
    void FitContentSoon();
    RequirementItem* MakeLine();
    void Collect(float multiplier);
    void OnMultipleAdAnswered(std::uint64_t askedIn, bool rewarded);
    // A second close (the close button's own, the car hiding the screen) would cut the
    // closing animation short.
    void CloseIfOpen();
    void ShowReward();
    void SetCollectable(bool collectable);

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> multipleCollectButton;
    engine::Ref<engine::Text> rewardCoinText;
    engine::Ref<engine::Transform> rootRequirements;
    engine::Ref<RequirementItem> requirementItemPrefab;
    // The engine has no content size fitter; the lines' layout group sizes the list.
    engine::Ref<engine::VerticalLayoutGroup> contentSizeFitter;

    std::vector<engine::Ref<RequirementItem>> spawnedItems;
    std::vector<ProductRequirement> order;
    std::uint64_t showing = 0;
};
