#include "progression/BuyZone.h"

#include <algorithm>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/PoolObjects.h"
#include "foundation/PrefsExtension.h"
#include "foundation/ServiceLocator.h"
#include "goods/MovingObject.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TransformShortcuts.h"
#include "player/Player.h"
#include "progression/TutorialFocus.h"
#include "services/AudioManager.h"
#include "services/LogEventManager.h"
#include "ui/PlayGUI.h"
#include "ui/RequirementDisplay.h"
#include "ui/anim/BouncingAnim.h"

using NimloExtension::Common::PoolObjects;
using NimloExtension::Common::PrefsExtension;
using NimloExtension::Common::ServiceLocator;

namespace {

// Physics steps land on the 0.5 s mark only up to float rounding of the clocks; a step that
// lands on it counts as past the grace, so "25 steps of 0.02 s" means the same every run.
constexpr float GRACE_TOLERANCE = 1e-4f;

}  // namespace

void BuyZone::SetCoinToBuy(int value) {
    remainCoinToBuy = value;
    if (RequirementDisplay* display = currentDisplay.Get()) {
        display->SetText(std::to_string(value));
    }
}

BouncingAnim* BuyZone::PriceTagBounce() const {
    const RequirementDisplay* display = currentDisplay.Get();
    return display ? display->GetGameObject().GetComponentInChildren<BouncingAnim>(true) : nullptr;
}

bool BuyZone::IsPriceTagBouncing() const {
    const BouncingAnim* bounce = PriceTagBounce();
    return bounce && bounce->IsPlaying();
}

void BuyZone::RefreshPriceTagBounce() {
    BouncingAnim* bounce = PriceTagBounce();
    if (!bounce) {
        return;
    }
    const DataManager* data = DataManager::Ins();
    const bool buyable =
        !isBought && data && remainCoinToBuy > 0 && data->Coin() >= remainCoinToBuy;
    if (buyable && !bounce->IsPlaying()) {
        bounce->PlayAnim();
    } else if (!buyable && bounce->IsPlaying()) {
        bounce->StopAnim();
    }
}

bool BuyZone::IsUnlocked() const {
    const std::string key = SaveKey(IS_ULOCK_BUY_ZONE);
    return key.empty() ? unsavedUnlocked.value_or(defaultUnlocked)
                       : PrefsExtension::GetBool(key, defaultUnlocked);
}

void BuyZone::Start() {
    Load();
    for (const engine::Ref<BuyZone>& condition : unlockConditionZone) {
        if (BuyZone* zone = condition.Get()) {
            zone->OnBought.AddListener(this, [this] { CheckToUnlock(); });
        }
    }
}

// The balance changes from many places (piles, screens, ads, the console's prefs), so the
// tag's bounce follows it frame by frame rather than by one event.
void BuyZone::Update() {
    RefreshPriceTagBounce();
}

void BuyZone::OnDestroy() {
    for (const engine::Ref<BuyZone>& condition : unlockConditionZone) {
        if (BuyZone* zone = condition.Get()) {
            zone->OnBought.RemoveListener(this);
        }
    }
}

void BuyZone::OnPlayerStay(Player& player) {
    // A bought zone is only shrinking away: it takes no more steps and warns no more.
    if (isBought || engine::Time::GameTime() - timePlayerEnter < TIME_GRACE - GRACE_TOLERANCE) {
        return;
    }
    if (!CalculateCoin()) {
        return;
    }
    if (GameManager* game = GameManager::Ins()) {
        game->Vibrate();
    }
    ThrowCoin(player);
    if (remainCoinToBuy <= 0) {
        FirstBuy();
    }
    Save();
}

void BuyZone::OnPlayerEnter(Player& /*player*/) {
    timePlayerEnter = engine::Time::GameTime();
    if (RequirementDisplay* display = currentDisplay.Get()) {
        display->ScaleUp();
    }
}

void BuyZone::OnPlayerExit(Player& /*player*/) {
    if (RequirementDisplay* display = currentDisplay.Get()) {
        display->ScaleDown();
    }
}

void BuyZone::FirstBuy() {
    SetIsBought(true);
    if (DataManager* data = DataManager::Ins()) {
        data->IncreaseCurrentMapProgress(GameManager::Ins() ? GameManager::Ins()->CurrentMapIndex()
                                                            : 0);
    }
    if (LogEventManager* events = LogEventManager::Ins()) {
        events->LogAnalyticEvent("buy_" + eventName);
    }
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->PlaySFX(buyAudio);
    }
    if (TutorialFocus* hint = tutorial.Get()) {
        hint->HideTutorial();
    }
    ReleasePriceTag();
    scaleTween.Kill();
    scaleTween = engine::DOScale(GetTransform(), 0.0f, TIME_SCALE).OnComplete([this] {
        GetGameObject().SetActive(false);
    });
    OnBought.Invoke();
}

void BuyZone::Buy() {
    HideZone();
}

void BuyZone::Lock() {
    HideZone();
}

void BuyZone::CheckToUnlock() {
    engine::Debug::Log("Check to unlock");
    const bool allBought =
        std::all_of(unlockConditionZone.begin(), unlockConditionZone.end(),
                    [](const engine::Ref<BuyZone>& zone) { return !zone || zone->IsBought(); });
    if (allBought) {
        UnLock();
    }
}

void BuyZone::UnLock() {
    CheckTutorial();
    const std::string key = SaveKey(IS_ULOCK_BUY_ZONE);
    if (key.empty()) {
        unsavedUnlocked = true;
    } else {
        PrefsExtension::SetBool(key, true);
    }
    GetGameObject().SetActive(true);
    scaleTween.Kill();
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    scaleTween = engine::DOScale(GetTransform(), 1.0f, TIME_SCALE);
    Load();
}

void BuyZone::Load() {
    if (!IsUnlocked()) {
        Lock();
        return;
    }
    CheckTutorial();
    const int remaining = StoredRemaining();
    SetIsBought(remaining <= 0);
    if (remaining > 0) {
        SpawnPriceTag();
        SetCoinToBuy(remaining);
    } else {
        remainCoinToBuy = remaining;
        Buy();
    }
}

void BuyZone::Save() {
    const std::string key = SaveKey(BUY_ZONE_REMAINNING_PRICE_COUNT);
    if (!key.empty()) {
        engine::PlayerPrefs::SetInt(key, remainCoinToBuy);
    }
}

bool BuyZone::CalculateCoin() {
    DataManager* data = DataManager::Ins();
    if (!data) {
        return false;
    }
    const int balance = data->Coin();
    const int portion = std::min({PortionOf(originalPrice), remainCoinToBuy, balance});
    if (balance <= 0) {
        DataManager::OnWarningMoneyEvent.Invoke();
    }
    if (portion < 1 || !data->UseCoinInMap(portion)) {
        return false;
    }
    SetCoinToBuy(remainCoinToBuy - portion);
    return true;
}

int BuyZone::PortionOf(int price) {
    // A price below 1 never pays by portions (it loads as bought); 1 keeps the division safe.
    return price < 1 ? 1 : price / std::min(price, MAX_PORTIONS);
}

void BuyZone::HideZone() {
    scaleTween.Kill();
    GetGameObject().SetActive(false);
}

std::string BuyZone::SaveKey(const char* prefix) const {
    // Identifier() only caches what it finds on this object.
    DataIdentifier* identity = const_cast<BuyZone*>(this)->Identifier();
    if (identity && !identity->UniqueID().empty()) {
        return prefix + identity->UniqueID();
    }
    if (!missingIdentityLogged) {
        missingIdentityLogged = true;
        engine::Debug::LogError("Buy zone '" + GetGameObject().Path() +
                                "' has no DataIdentifier with a UniqueID, so its payments are "
                                "not saved; run `content assign-ids`");
    }
    return {};
}

int BuyZone::StoredRemaining() const {
    const std::string key = SaveKey(BUY_ZONE_REMAINNING_PRICE_COUNT);
    if (key.empty()) {
        return originalPrice;
    }
    const int stored = engine::PlayerPrefs::GetInt(key, originalPrice);
    // Only a price lowered since the save can leave more to pay than the price itself; the
    // player never pays more than the tag the designers set.
    if (stored > originalPrice) {
        engine::Debug::LogWarning("Buy zone '" + GetGameObject().Path() + "': stored " + key +
                                  " = " + std::to_string(stored) + " is above its price " +
                                  std::to_string(originalPrice) + "; the price is used");
        return originalPrice;
    }
    return stored;
}

void BuyZone::SpawnPriceTag() {
    // A zone that is unlocked again (a prerequisite bought twice over in content) keeps its tag.
    if (currentDisplay || !requirementDisplayPrefab) {
        return;
    }
    // Without a play screen (tools, tests of the zone alone) the zone works without a tag.
    PlayGUI* playGUI = ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (!playGUI) {
        return;
    }
    currentDisplay = playGUI->SpawnControlPositionUI<RequirementDisplay>(
        requirementDisplayPrefab.Get(), requirementFollowTarget.Get());
}

void BuyZone::ReleasePriceTag() {
    if (RequirementDisplay* display = currentDisplay.Get()) {
        // A pooled tag comes back still for the next zone that takes it.
        if (BouncingAnim* bounce = PriceTagBounce()) {
            bounce->StopAnim();
        }
        display->Recyle();
    }
    currentDisplay.Reset();
}

void BuyZone::ThrowCoin(Player& player) {
    PoolObjects* pool = PoolObjects::Ins();
    engine::Transform* target = coinInput.Get();
    if (!pool || !moneyPrefab || !target) {
        return;
    }
    MovingObject* coin = pool->SpawnObject<MovingObject>(
        moneyPrefab.Get(), player.GetTransform().Position() + engine::Vector3::Up(), nullptr);
    if (!coin) {
        return;
    }
    coin->Jump(target->Position(), COIN_JUMP_TIME, COIN_JUMP_HEIGHT, [coin] { coin->Recyle(); });
}

// A zone that loads already paid has nothing to point at: its hint would stay up for good, as
// only the purchase hides it. That is a save from before the hint was placed.
void BuyZone::CheckTutorial() {
    if (StoredRemaining() <= 0) {
        return;
    }
    if (TutorialFocus* hint = tutorial.Get()) {
        hint->CheckToShow();
    }
}
