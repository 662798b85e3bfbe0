/*
 * Shows one upgrade record on a reusable row and moves its level up or down. SetUp points the row
 * at a record and ResetStates redraws everything from it, so no state of the previous record stays
 * visible. Both buttons lead to the same level change: the coin path once the coins are taken, the
 * ad path once the video is answered. ChangeLevel then stores the level through StepLevel,
 * redraws, and raises OnUpgrade.
 */
#include "progression/UpgradeItem.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/UpgradeData.h"
#include "platform/core/Color.h"
#include "services/AdManager.h"

void UpgradeItem::Start() {
    if (adsUpgradeButton) {
        adsUpgradeButton->onClick.AddListener(this, [this] { UpgradeByAds(); });
    }
    if (coinUpgradeButton) {
        coinUpgradeButton->onClick.AddListener(this, [this] { UpgradeByCoin(); });
    }
}

void UpgradeItem::OnDestroy() {
    for (const engine::Ref<engine::Button>& button : {adsUpgradeButton, coinUpgradeButton}) {
        if (button) {
            button->onClick.RemoveListener(this);
        }
    }
}

void UpgradeItem::SetUp(UpgradeData* data) {
    currentData = data;
    ResetStates();
}

void UpgradeItem::SetBG(const engine::VectorSprite* sprite) {
    if (bgImage) {
        bgImage->SetSprite(sprite);
    }
}

void UpgradeItem::ResetStates() {
    const bool available = currentData && currentData->IsUnlocked();
    const int level = currentData ? currentData->Level() : 0;
    ShowIcon(available);
    SetTextOf(ownerText.Get(), available ? currentData->OwnerName() : LOCKED_TEXT);
    SetTextOf(nameText.Get(),
              available ? fmt::format(NAME_FORMAT, currentData->Name(), level + 1) : LOCKED_TEXT);
    // Both buttons go dark before the early return, so a reused row that is now locked or maxed
    // keeps no button from its last upgrade.
    SetShown(adsUpgradeButton.Get(), false);
    SetShown(coinUpgradeButton.Get(), false);
    const bool maxed = available && currentData->IsMaxLevel();
    SetShown(maxObject.Get(), maxed);
    SetShown(lockedGroup.Get(), !available);
    if (!available || maxed) {
        return;
    }
    // Entry i holds the step from level i to i + 1: at level 0 the row reads "Lv1" and takes its
    // price from entry 0. The return for a maxed upgrade must stay above, since with 3 entries
    // level 3 has no entry to read.
    const UpgradeLevel& next = currentData->UpgradeLevelDatas()[static_cast<std::size_t>(level)];
    SetTextOf(upgradePriceText.Get(), fmt::format(PRICE_FORMAT, next.cost));
    SetShown(adsUpgradeButton.Get(), next.upgradeType == UpgradeType::WatchAds);
    SetShown(coinUpgradeButton.Get(), next.upgradeType == UpgradeType::Coin);
}

void UpgradeItem::UpgradeByCoin() {
    if (!currentData || currentData->IsMaxLevel()) {
        return;
    }
    DataManager* data = DataManager::Ins();
    const int cost =
        currentData->UpgradeLevelDatas()[static_cast<std::size_t>(currentData->Level())].cost;
    // The coins are taken before the level changes, so a refused payment leaves the record
    // untouched.
    if (data && data->UseCoinInMap(cost)) {
        Upgrade();
    }
}

void UpgradeItem::UpgradeByAds() {
    AdManager* ads = AdManager::Ins();
    // With no AdManager in the game the level is given at once, without a video.
    if (!ads) {
        Upgrade();
        return;
    }
    // The row may show another upgrade when the answer comes: the reward belongs to this one.
    UpgradeData* asked = currentData;
    ads->ShowRewardedVideo(AD_PLACEMENT, [self = engine::Ref<UpgradeItem>(this), asked](bool ok) {
        if (!ok || !asked) {
            return;
        }
        if (self) {
            // The level goes to the record asked for, while the redraw shows the record the row
            // holds now.
            self->ChangeLevel(asked, 1);
        } else {
            // The row is gone, so there is nothing to redraw and no event to raise, but the earned
            // level is still stored.
            StepLevel(*asked, 1);
        }
    });
}

void UpgradeItem::Upgrade() {
    ChangeLevel(currentData, 1);
}

void UpgradeItem::Downgrade() {
    ChangeLevel(currentData, -1);
}

// A record with n entries has levels 0 to n. With 3 entries, a step of 1 from level 2 stores 3,
// while from level 3 it is refused, as is a step of -1 from level 0.
bool UpgradeItem::StepLevel(UpgradeData& record, int step) {
    const int level = record.Level() + step;
    if (level < 0 || level > static_cast<int>(record.UpgradeLevelDatas().size())) {
        return false;
    }
    record.SetLevel(level);
    return true;
}

void UpgradeItem::ChangeLevel(UpgradeData* record, int step) {
    if (!record || !StepLevel(*record, step)) {
        return;
    }
    // Redrawn before the event, so listeners find the row already showing the new level.
    ResetStates();
    OnUpgrade.Invoke();
}

// An upgrade not yet in the mart shows its icon as a black silhouette: the player sees that
// something is coming without seeing what.
void UpgradeItem::ShowIcon(bool available) {
    if (!iconImage) {
        return;
    }
    // An upgrade without an avatar gets its image switched off, not an image with no sprite.
    const engine::VectorSprite* avatar = currentData ? currentData->Avatar() : nullptr;
    iconImage->SetSprite(avatar);
    iconImage->SetEnabled(avatar != nullptr);
    iconImage->SetColor(available ? engine::Color::White() : engine::Color::Black());
}

void UpgradeItem::SetTextOf(engine::Text* text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

void UpgradeItem::SetShown(engine::Component* component, bool shown) {
    if (component) {
        component->GetGameObject().SetActive(shown);
    }
}

void UpgradeItem::SetShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
