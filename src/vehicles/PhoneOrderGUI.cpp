/*
 * Turns a car's order list into rows on the screen and the player's taps into a reward multiplier.
 * Lists arrive through Open or CarCustomer::OnUpdateRequirements, and both routes go through
 * UpdateList, which refreshes the rows, the reward text and the collect buttons together. Both
 * collect buttons end in Collect, which raises OnCollect and then closes; an ad's answer gets
 * there only if `showing` still has the value captured at the tap. Listeners are added in SetUp
 * under this object as key, and OnDestroy removes them by the same key.
 */
#include "vehicles/PhoneOrderGUI.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "services/AdManager.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/ProductRequirementHelper.h"

namespace {

// The same products wanted in the same amounts, whatever has been handed over.
bool SameLines(const std::vector<ProductRequirement>& a, const std::vector<ProductRequirement>& b) {
    // Sizes are compared first because the loop indexes b by a's length.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // CurrentQuantity is not compared: a delivery that moves a line from 1/4 to 2/4 keeps the
        // showing number, so a running ad still pays. Lines are matched by position, so the same
        // lines in another order count as different.
        if (a[i].Product != b[i].Product || a[i].TotalQuantity != b[i].TotalQuantity) {
            return false;
        }
    }
    return true;
}

}  // namespace

void PhoneOrderGUI::SetUp() {
    CarCustomer::OnUpdateRequirements.AddListener(
        this,
        [this](const std::vector<ProductRequirement>& requirements) { UpdateList(requirements); });
    if (closeButton) {
        closeButton->onClick.AddListener(this, [this] { OnClickCloseButton(); });
    }
    if (collectButton) {
        collectButton->onClick.AddListener(this, [this] { OnClickCollectButton(); });
    }
    if (multipleCollectButton) {
        multipleCollectButton->onClick.AddListener(this,
                                                   [this] { OnClickMultipleCollectButton(); });
    }
}

void PhoneOrderGUI::OnDestroy() {
    // The event is static and the listener captures a raw `this`, so one left behind would call
    // UpdateList on a destroyed screen.
    CarCustomer::OnUpdateRequirements.RemoveListener(this);
    for (const engine::Ref<engine::Button>& button :
         {closeButton, collectButton, multipleCollectButton}) {
        if (button) {
            button->onClick.RemoveListener(this);
        }
    }
}

void PhoneOrderGUI::Open(const std::vector<std::any>& initParams, std::function<void()> finish) {
    if (!isOpenning) {
        ++showing;
    }
    BaseGUI::Open(initParams, std::move(finish));
    FitContentSoon();
    UpdateList(OrderOf(initParams));
}

void PhoneOrderGUI::Close(std::function<void()> finish) {
    ++showing;
    BaseGUI::Close(std::move(finish));
}

void PhoneOrderGUI::UpdateList(const std::vector<ProductRequirement>& requirements) {
    // This must run before `order` is overwritten. An Open with new lines raises the number twice,
    // which does no harm, since answers are only tested for equality.
    if (!SameLines(requirements, order)) {
        ++showing;
    }
    order = requirements;
    // Rows are added but not removed here, so going from 4 lines to 2 leaves 4 rows for reuse. A
    // failed MakeLine has to end the loop, as the size would not grow.
    while (spawnedItems.size() < order.size()) {
        RequirementItem* line = MakeLine();
        if (!line) {
            break;
        }
        spawnedItems.emplace_back(line);
    }
    RequirementItem::ShowOrder(spawnedItems, order);
    ShowReward();
    SetCollectable(ProductRequirementHelper::IsMeetRequirements(order));
}

void PhoneOrderGUI::OnClickCloseButton() {
    CloseIfOpen();
}

void PhoneOrderGUI::OnClickCollectButton() {
    Collect(1.0f);
}

void PhoneOrderGUI::OnClickMultipleCollectButton() {
    AdManager* ads = AdManager::Ins();
    // Without an ad manager the triple reward is paid at once.
    if (!ads) {
        Collect(MULTIPLE_COLLECT);
        return;
    }
    const engine::Ref<PhoneOrderGUI> self(this);
    const std::uint64_t askedIn = showing;
    ads->ShowRewardedVideo(AD_PLACEMENT, [self, askedIn](bool rewarded) {
        if (self) {
            self->OnMultipleAdAnswered(askedIn, rewarded);
        }
    });
}

std::string PhoneOrderGUI::RewardText() const {
    return rewardCoinText ? rewardCoinText->GetText() : std::string();
}

std::vector<ProductRequirement> PhoneOrderGUI::OrderOf(
    const std::vector<std::any>& initParams) const {
    if (initParams.empty()) {
        return {};
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // parameter reaches the warning below.
    if (const auto* given = std::any_cast<std::vector<ProductRequirement>>(&initParams.front())) {
        return *given;
    }
    engine::Debug::LogWarning(fmt::format(
        "{} was opened with a parameter that is not an order list, so it shows no lines",
        GetGameObject().Path()));
    return {};
}

void PhoneOrderGUI::FitContentSoon() {
    const engine::TweenId id(InstanceId());
    // A reopening within the delay replaces the pending call, so at most one fit is waiting.
    engine::Tweens::Kill(id, false);
    engine::Tweens::DelayedCall(FIT_CONTENT_DELAY, [fitter = contentSizeFitter] {
        if (fitter) {
            fitter->SetEnabled(true);
        }
    }).SetId(id);
}

RequirementItem* PhoneOrderGUI::MakeLine() {
    if (!requirementItemPrefab) {
        engine::Debug::LogWarning(
            fmt::format("{} has no requirementItemPrefab, so it shows no more than {} lines",
                        GetGameObject().Path(), spawnedItems.size()));
        return nullptr;
    }
    engine::Transform* parent = rootRequirements ? rootRequirements.Get() : &GetTransform();
    RequirementItem* line = GetWorld().Instantiate(*requirementItemPrefab, parent);
    // Numbered, so the console and the log can tell the lines apart.
    line->GetGameObject().SetName(fmt::format("Line {}", spawnedItems.size() + 1));
    return line;
}

void PhoneOrderGUI::Collect(float multiplier) {
    // A listener may close the screen during this call, so the close that follows is conditional.
    OnCollect.Invoke(multiplier);
    CloseIfOpen();
}

void PhoneOrderGUI::OnMultipleAdAnswered(std::uint64_t askedIn, bool rewarded) {
    if (!rewarded) {
        return;
    }
    // An ad asked for in showing 5 finds 6 after a Close and pays nothing, even if the same order
    // is opened again.
    if (askedIn != showing) {
        engine::Debug::Log(fmt::format(
            "{}: the x3 ad ended after the order it was asked for left the screen, so nothing "
            "is collected",
            GetGameObject().Path()));
        return;
    }
    Collect(MULTIPLE_COLLECT);
}

void PhoneOrderGUI::CloseIfOpen() {
    if (isOpenning) {
        Close(nullptr);
    }
}

void PhoneOrderGUI::ShowReward() {
    if (rewardCoinText) {
        // Widening comes before the multiplication: a price of 300,000,000 gives 3,000,000,000,
        // which a 32-bit int cannot hold.
        const long long reward =
            static_cast<long long>(ProductRequirementHelper::GetTotalPrice(order)) *
            REWARD_PER_PRICE;
        rewardCoinText->SetText(fmt::format("{}", reward));
    }
}

void PhoneOrderGUI::SetCollectable(bool collectable) {
    for (const engine::Ref<engine::Button>& button : {collectButton, multipleCollectButton}) {
        if (button) {
            button->SetInteractable(collectable);
        }
    }
}
