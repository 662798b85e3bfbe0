#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSprite.h"

class UpgradeData;

// One row of the upgrade screen: an upgrade's icon, owner and name with the level it would
// buy next, and either the price on a coin button, an ad button, the max mark, or the locked
// group while the upgrade's object is not yet in the mart. Rows are reused for whichever
// upgrade their tab shows.
class UpgradeItem : public engine::Behaviour {
public:
    static constexpr const char* LOCKED_TEXT = "?????";
    static constexpr const char* NAME_FORMAT = "{0} - Lv{1}";
    static constexpr const char* PRICE_FORMAT = "{0}";
    static constexpr const char* AD_PLACEMENT = "upgrade";

    // Raised after this row changed its upgrade's level.
    engine::Event<> OnUpgrade;

    void Start() override;
    void OnDestroy() override;

    void SetUp(UpgradeData* data);
    void SetBG(const engine::VectorSprite* sprite);
    // Shows the upgrade as it stands now: available or locked, the next level and how it is
    // paid, or the max mark.
    void ResetStates();
    // Spends the next level's cost in the current map; too few coins raise the money warning
    // and change nothing.
    void UpgradeByCoin();
    // Asks for a rewarded video; the reward buys the next level of the upgrade shown when it
    // was asked for, even if the row shows another one by the time the answer comes.
    void UpgradeByAds();
    // Stores the next level (the upgraders apply it), refreshes and raises OnUpgrade. Nothing
    // happens at the last level.
    void Upgrade();
    // The reverse of Upgrade; nothing happens at level 0.
    void Downgrade();

    UpgradeData* CurrentData() const { return currentData; }
    engine::Button* CoinUpgradeButton() const { return coinUpgradeButton.Get(); }
    engine::Button* AdsUpgradeButton() const { return adsUpgradeButton.Get(); }
    engine::Image* BGImage() const { return bgImage.Get(); }
    engine::Image* IconImage() const { return iconImage.Get(); }
    engine::Text* OwnerText() const { return ownerText.Get(); }
    engine::Text* NameText() const { return nameText.Get(); }
    engine::Text* UpgradePriceText() const { return upgradePriceText.Get(); }
    engine::GameObject* MaxObject() const { return maxObject.Get(); }
    engine::GameObject* LockedGroup() const { return lockedGroup.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("bgImage", &UpgradeItem::bgImage);
        r.Field("iconImage", &UpgradeItem::iconImage);
        r.Field("ownerText", &UpgradeItem::ownerText);
        r.Field("nameText", &UpgradeItem::nameText);
        r.Field("upgradePriceText", &UpgradeItem::upgradePriceText);
        r.Field("adsUpgradeButton", &UpgradeItem::adsUpgradeButton);
        r.Field("coinUpgradeButton", &UpgradeItem::coinUpgradeButton);
        r.Field("maxObject", &UpgradeItem::maxObject);
        r.Field("lockedGroup", &UpgradeItem::lockedGroup);
    }

private:
    // The level change of Upgrade and Downgrade on a given record; false when it stays.
    static bool StepLevel(UpgradeData& record, int step);
    void ChangeLevel(UpgradeData* record, int step);
    void ShowIcon(bool available);
    static void SetTextOf(engine::Text* text, std::string value);
    static void SetShown(engine::Component* component, bool shown);
    static void SetShown(engine::GameObject* object, bool shown);

    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> ownerText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> upgradePriceText;
    engine::Ref<engine::Button> adsUpgradeButton;
    engine::Ref<engine::Button> coinUpgradeButton;
    engine::Ref<engine::GameObject> maxObject;    // shown at the last level
    engine::Ref<engine::GameObject> lockedGroup;  // shown while the upgrade is not available
    UpgradeData* currentData = nullptr;
};
