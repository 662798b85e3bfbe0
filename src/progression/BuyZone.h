#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/SavableObject.h"
#include "goods/MovingObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "player/IPlayerStayTrigger.h"
#include "progression/TutorialFocus.h"
#include "ui/RequirementDisplay.h"

class BouncingAnim;

// A floor marker with a price tag: while the player stands on it, coins flow from the
// balance into the zone in portions of about a tenth of the price, one per physics step,
// until it is paid. A zone stays hidden until every zone of unlockConditionZone is bought.
//
// Its state lives in the save under its unique id: the unlock flag ("IS_ULOCK_BUY_ZONE",
// spelt so in every save) and the coins still to pay ("BUY_ZONE_REMAINNING_PRICE_COUNT"),
// written on every payment step so a half-paid zone keeps its payments across restarts.
//
//   Locked          flag false             zone hidden
//   Unlocked        flag true, left > 0    zone and price tag shown
//   Bought          left <= 0              zone hidden (its feature shown)
class BuyZone : public SavableObject,
                public IPlayerStayTrigger,
                public IPlayerEnterTrigger,
                public IPlayerExitTrigger {
public:
    // Stored key prefixes, letter for letter (the misspellings are in every save).
    static constexpr const char* IS_ULOCK_BUY_ZONE = "IS_ULOCK_BUY_ZONE";
    static constexpr const char* BUY_ZONE_REMAINNING_PRICE_COUNT =
        "BUY_ZONE_REMAINNING_PRICE_COUNT";
    // Game seconds after stepping on the zone before coins start to flow.
    static constexpr float TIME_GRACE = 0.5f;
    // Seconds of the zone's pop-up on unlock and of its shrink on purchase.
    static constexpr float TIME_SCALE = 0.5f;
    // The coin prop's flight from the player into the zone.
    static constexpr float COIN_JUMP_HEIGHT = 5.0f;
    static constexpr float COIN_JUMP_TIME = 0.3f;
    // A price is paid in at most this many portions.
    static constexpr int MAX_PORTIONS = 10;

    // Raised once, on the step that pays the last coin.
    engine::Event<> OnBought;

    bool IsBought() const { return isBought; }
    void SetIsBought(bool value) { isBought = value; }
    int CoinToBuy() const { return remainCoinToBuy; }
    // Stores the value and writes it on the price tag, when there is one.
    void SetCoinToBuy(int value);
    // The tag's coin bounces while the balance would finish the zone; it stops when the
    // balance drops below what is left to pay. Run every frame.
    void RefreshPriceTagBounce();
    bool IsPriceTagBouncing() const;
    // The stored unlock flag (defaultUnlocked when never stored).
    bool IsUnlocked() const;
    int OriginalPrice() const { return originalPrice; }
    const std::string& EventName() const { return eventName; }
    RequirementDisplay* CurrentDisplay() const { return currentDisplay.Get(); }
    TutorialFocus* Tutorial() const { return tutorial.Get(); }
    const std::vector<engine::Ref<BuyZone>>& UnlockConditionZone() const {
        return unlockConditionZone;
    }

    // Load, then listen to every prerequisite, hidden or not.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Overridable, in slot order.
    void OnPlayerStay(Player& player) override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;
    virtual void FirstBuy();
    // Hides the zone: it loaded as already bought.
    virtual void Buy();
    // Hides the zone: it loaded as not yet unlocked.
    virtual void Lock();

    void CheckToUnlock();
    void UnLock();
    void Load();
    void Save();
    // Takes one portion from the balance; false when nothing was taken.
    bool CalculateCoin();

    // The size of one portion of `price`: a tenth, in whole coins, and at least 1.
    static int PortionOf(int price);

    template <class R>
    static void Reflect(R& r) {
        SavableObject::Reflect(r);
        r.Field("eventName", &BuyZone::eventName);
        r.Field("defaultUnlocked", &BuyZone::defaultUnlocked);
        r.Field("originalPrice", &BuyZone::originalPrice);
        r.Field("buyAudio", &BuyZone::buyAudio);
        r.Field("unlockConditionZone", &BuyZone::unlockConditionZone);
        r.Field("coinInput", &BuyZone::coinInput);
        r.Field("moneyPrefab", &BuyZone::moneyPrefab);
        r.Field("requirementFollowTarget", &BuyZone::requirementFollowTarget);
        r.Field("requirementDisplayPrefab", &BuyZone::requirementDisplayPrefab);
        r.Field("tutorial", &BuyZone::tutorial);
    }

protected:
    void HideZone();

private:
    // Empty (with one log line) for a zone without identity: it then keeps nothing.
    std::string SaveKey(const char* prefix) const;
    int StoredRemaining() const;
    void SpawnPriceTag();
    void ReleasePriceTag();
    BouncingAnim* PriceTagBounce() const;
    void ThrowCoin(Player& player);
    void CheckTutorial();

    std::string eventName;
    bool defaultUnlocked = false;
    int originalPrice = 0;
    engine::AudioClip* buyAudio = nullptr;
    std::vector<engine::Ref<BuyZone>> unlockConditionZone;
    engine::Ref<engine::Transform> coinInput;
    engine::Ref<MovingObject> moneyPrefab;
    engine::Ref<engine::Transform> requirementFollowTarget;
    engine::Ref<RequirementDisplay> requirementDisplayPrefab;
    engine::Ref<TutorialFocus> tutorial;
    engine::Ref<RequirementDisplay> currentDisplay;
    bool isBought = false;
    int remainCoinToBuy = 0;
    float timePlayerEnter = 0.0f;
    engine::Tween scaleTween;
    // The unlock flag of a zone without identity, which cannot be stored.
    std::optional<bool> unsavedUnlocked;
    mutable bool missingIdentityLogged = false;
};
