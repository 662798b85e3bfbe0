/*
 * Runs the play screen's buttons, boosts, joysticks and car timer. Awake wires buttons and static
 * events, Start resumes countdowns left from earlier, and Update keeps the purchase hints pulsing.
 * A rewarded button passes a grant to OnRewardedButton, which runs it only after a watched ad; a
 * boost grant then goes through StartBoost to BoostRoutine, which sets a value in DataManager,
 * waits and puts it back. The boost table holds what differs between boosts, so they share one
 * routine.
 */
#include "ui/PlayGUI.h"

#include <cmath>
#include <utility>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/MartManager.h"
#include "foundation/ServiceLocator.h"
#include "foundation/TimeExtension.h"
#include "goods/DeveloperMode.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransformUtility.h"
#include "services/AdManager.h"
#include "services/LogEventManager.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"
#include "ui/PurchaseHints.h"
#include "ui/anim/ScaleAnim.h"
#include "vehicles/CarCustomer.h"

using NimloExtension::UI::Animation::ScaleAnim;

namespace {

// One row of the boost table: what the rewarded video grants and how the store keeps it.
struct BoostRow {
    const char* analyticsEvent;
    // When set, the grant also writes a line to the debug log.
    bool logsBuff;
    // Getter and setter are kept as member pointers, so BoostRoutine can handle any row without
    // knowing which value it changes.
    int (DataManager::*flag)() const;
    void (DataManager::*setFlag)(int);
    int activeValue;
    // The value while no boost runs, which is also how BoostRoutine recognises that it may start.
    // The money multiplier rests at 1, the speed flags at 0.
    int restValue;
};

const BoostRow& RowOf(PlayGUI::Boost boost) {
    static const BoostRow rows[] = {
        {"boost_player", false, &DataManager::PlayerSpeedBuffed, &DataManager::SetPlayerSpeedBuffed,
         1, 0},
        {"boost_shelver", false, &DataManager::ShelverSpeedBuffed,
         &DataManager::SetShelverSpeedBuffed, 1, 0},
        {"boost_client", true, &DataManager::CustomerSpeedBuffed,
         &DataManager::SetCustomerSpeedBuffed, 1, 0},
        {"money_x2", false, &DataManager::MoneyReceived, &DataManager::SetMoneyReceived, 2, 1},
    };
    // The enum value is the index, so the rows must keep the order of Boost's enumerators, and a
    // new boost needs its row at the matching place.
    return rows[static_cast<int>(boost)];
}

void LogAnalytic(const char* eventName) {
    if (LogEventManager* analytics = LogEventManager::Ins()) {
        analytics->LogAnalyticEvent(eventName);
    }
}

void SetObjectActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) {
        button->GetGameObject().SetActive(active);
    }
}

// The subscriber is the key under which the listener is registered; an unassigned button is passed
// over, so a layout may leave buttons out.
void OnClick(const engine::Ref<engine::Button>& button, const void* subscriber,
             std::function<void()> action) {
    if (button) {
        button->onClick.AddListener(subscriber, std::move(action));
    }
}

}  // namespace

void PlayGUI::Awake() {
    Service::Awake();
    SetObjectActive(HackButton, DeveloperMode::Enabled());
    RefreshMartIncomeButton();
    WireButtons();
    // All sticks are switched off before one is handed to the controller, so none stays on just
    // because the scene was saved that way.
    for (const engine::Ref<engine::Joystick>& joystick : joysticks) {
        if (joystick) {
            joystick->GetGameObject().SetActive(false);
        }
    }
    SetJoyStick(defaultJoystick);
    // Called once by hand, because the event registered next reports only later changes.
    OnJoyStickChange();
    DataManager::OnTurnOnOffJoystick.AddListener(this, [this] { OnJoyStickChange(); });
    CarCustomer::OnComeInEvent.AddListener(this, [this] { ShowCarButton(); });
    CarCustomer::OnLeaveEvent.AddListener(this, [this] { HideCarButton(); });
    CarCustomer::OnStayingTimeReduceEvent.AddListener(this,
                                                      [this](float time) { TickCarTime(time); });
}

void PlayGUI::Start() {
    const std::pair<ButtonTimer*, Boost> boosts[] = {{playerTimer.Get(), Boost::PlayerSpeed},
                                                     {shelverTimer.Get(), Boost::ShelverSpeed},
                                                     {customerTimer.Get(), Boost::CustomerSpeed},
                                                     {x2Timer.Get(), Boost::DoubleMoney}};
    for (const auto& [timer, boost] : boosts) {
        // A timer with nothing left has no boost to resume, and an unassigned one is skipped.
        if (timer && timer->DurationLeft() > 0) {
            StartBoost(boost, ResumedSeconds(*timer));
        }
    }
    if (addCoinTimer && addCoinTimer->DurationLeft() > 0) {
        // Resumes only the button's countdown. StartAddCoin would pay the coins again at each
        // start of the screen.
        RestAddCoin(ResumedSeconds(*addCoinTimer));
    }
}

void PlayGUI::Update() {
    RefreshPulses();
}

// Read every frame: coins, levels and hats change from many places (piles, screens, ads,
// the console), and the check is a walk over a few dozen records.
void PlayGUI::RefreshPulses() {
    const DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    // Without a GameManager the hints are worked out for map 0.
    const int mapIndex = GameManager::Ins() ? GameManager::Ins()->CurrentMapIndex() : 0;
    SetPulsing(UpgradeButton.Get(), PurchaseHints::CanBuyUpgrade(*data, mapIndex));
    SetPulsing(ShopButton.Get(), PurchaseHints::CanBuyHat(*data));
}

bool PlayGUI::IsPulsing(const engine::Button* button) {
    const auto* pulse = button ? button->GetComponent<ScaleAnim>() : nullptr;
    return pulse && pulse->IsPlaying();
}

// Acts only when the state changes. It is called every frame, and without the comparison PlayAnim
// would be called again each time while the hint is on.
void PlayGUI::SetPulsing(engine::Button* button, bool pulsing) {
    auto* pulse = button ? button->GetComponent<ScaleAnim>() : nullptr;
    if (!pulse || pulse->IsPlaying() == pulsing) {
        return;
    }
    if (pulsing) {
        pulse->PlayAnim();
    } else {
        pulse->StopAnim();
    }
}

// These events are static and outlive the screen; a listener left behind would call into a
// destroyed object. Each AddListener on them in Awake needs its partner here.
void PlayGUI::OnDestroy() {
    DataManager::OnTurnOnOffJoystick.RemoveListener(this);
    CarCustomer::OnComeInEvent.RemoveListener(this);
    CarCustomer::OnLeaveEvent.RemoveListener(this);
    CarCustomer::OnStayingTimeReduceEvent.RemoveListener(this);
}

// A stored countdown up to BOOST_SECONDS is returned unchanged; a longer one is logged and cut to
// that limit, so a wrong stored number cannot stretch a boost beyond one full grant.
int PlayGUI::ResumedSeconds(const ButtonTimer& timer) {
    const int stored = timer.DurationLeft();
    if (stored <= BOOST_SECONDS) {
        return stored;
    }
    engine::Debug::LogWarning("ButtonTimer on '" + timer.GetGameObject().Path() +
                              "': stored countdown " + std::to_string(stored) +
                              " is longer than a boost; resuming " + std::to_string(BOOST_SECONDS) +
                              " s");
    return BOOST_SECONDS;
}

void PlayGUI::RefreshMartIncomeButton() {
    const DataManager* data = DataManager::Ins();
    bool secondMart = false;
    // Starts at 1 because map 0 does not count as a second mart, and stops at the first unlocked
    // one. Without data the loop does not run and the button is hidden.
    for (int map = 1; data && map < data->MapCount() && !secondMart; ++map) {
        secondMart = data->IsMapUnlocked(map);
    }
    SetObjectActive(martIncomeButton, secondMart);
}

void PlayGUI::WireButtons() {
    // Settings skip OnNavigation, so they open even during the countdown before an ad.
    OnClick(SettingButton, this, [] {
        if (auto* gui = NimloExtension::GUI::GUIController::Ins()) {
            gui->ShowGUI(NimloExtension::GUI::GuiName::Setting);
        }
    });
    OnClick(UpgradeButton, this, [this] { OnNavigation(NimloExtension::GUI::GuiName::Upgrade); });
    OnClick(ShopButton, this, [this] { OnNavigation(NimloExtension::GUI::GuiName::Shop); });
    OnClick(martIncomeButton, this,
            [this] { OnNavigation(NimloExtension::GUI::GuiName::MartIncome); });
    OnClick(CarButton, this, [this] { OnCarButton(); });
    const std::pair<const engine::Ref<engine::Button>*, Boost> boosts[] = {
        {&BuffPlayerSpeedButton, Boost::PlayerSpeed},
        {&BuffShelverSpeedButton, Boost::ShelverSpeed},
        {&BuffCustomerSpeedButton, Boost::CustomerSpeed},
        {&X2CoinEarnfor5MinButton, Boost::DoubleMoney}};
    for (const auto& entry : boosts) {
        // A named copy, not a structured binding: the handlers capture it.
        const Boost boost = entry.second;
        OnClick(*entry.first, this,
                [this, boost] { OnRewardedButton([this, boost] { GrantBoost(boost); }); });
    }
    OnClick(AdsToCoinsButton, this, [this] { OnRewardedButton([this] { GrantCoins(); }); });
    // Outside developer mode the button gets no handler at all, so it would do nothing even if
    // something made it visible.
    if (DeveloperMode::Enabled()) {
        OnClick(HackButton, this, [this] { AddCoin(); });
    }
}

void PlayGUI::OnNavigation(const char* guiName) {
    // Clicks are dropped, not queued, while the countdown runs, so no screen opens right before
    // the ad covers the game.
    if (IsWaittingShowAds()) {
        return;
    }
    if (auto* gui = NimloExtension::GUI::GUIController::Ins()) {
        gui->ShowGUI(guiName);
    }
}

void PlayGUI::OnCarButton() {
    if (!IsWaittingShowAds()) {
        OnShowCarOrderEvent.Invoke();
    }
}

void PlayGUI::OnRewardedButton(std::function<void()> grant) {
    AdManager* ads = AdManager::Ins();
    // Without an ad service nothing is granted; the click only leaves a log line.
    if (!ads) {
        engine::Debug::Log("BUFF");
        return;
    }
    // The grants capture a bare `this`, and the ad may end after the screen is gone. The Ref is
    // therefore checked before grant is called.
    const engine::Ref<PlayGUI> screen(this);
    ads->ShowRewardedVideo(REWARDED_PLACEMENT, [screen, grant = std::move(grant)](bool rewarded) {
        if (rewarded && screen) {
            grant();
        }
    });
}

void PlayGUI::GrantBoost(Boost boost) {
    const BoostRow& row = RowOf(boost);
    LogAnalytic(row.analyticsEvent);
    if (row.logsBuff) {
        engine::Debug::Log("BUFF");
    }
    // The event above is logged for each watched ad, even when BoostRoutine then refuses because
    // the boost is already running.
    StartBoost(boost, BOOST_SECONDS);
}

void PlayGUI::GrantCoins() {
    engine::Debug::Log("BUFF");
    StartAddCoin(BOOST_SECONDS);
}

void PlayGUI::StartBoost(Boost boost, int time) {
    StartCoroutine(BoostRoutine(boost, time));
}

// Starts the button's countdown and pays the coins at once; only a fresh grant comes through here,
// a resumed one calls RestAddCoin directly.
void PlayGUI::StartAddCoin(int time) {
    RestAddCoin(time);
    AddCoin5Min();
}

void PlayGUI::RestAddCoin(int time) {
    if (addCoinTimer) {
        addCoinTimer->Being(time - 1);
    }
}

ButtonTimer* PlayGUI::TimerOf(Boost boost) const {
    switch (boost) {
        case Boost::PlayerSpeed:
            return playerTimer.Get();
        case Boost::ShelverSpeed:
            return shelverTimer.Get();
        case Boost::CustomerSpeed:
            return customerTimer.Get();
        case Boost::DoubleMoney:
            return x2Timer.Get();
    }
    // Reached only by a value outside the four cases; BoostRoutine accepts null and then runs the
    // boost without a visible countdown.
    return nullptr;
}

engine::Routine PlayGUI::BoostRoutine(Boost boost, int time) {
    DataManager* data = DataManager::Ins();
    const BoostRow& row = RowOf(boost);
    // A boost that is already on is neither extended nor restarted. With two routines on the same
    // value, the first to end would reset it while the second was still counting. For money, a
    // current 2 differs from the rest value 1, so the routine ends here.
    if (!data || (data->*row.flag)() != row.restValue) {
        co_return;
    }
    engine::Debug::Log("running boost");
    (data->*row.setFlag)(row.activeValue);
    if (ButtonTimer* timer = TimerOf(boost)) {
        // The timer gets one second less than the boost lasts: for 60 seconds it is given 59 while
        // the wait below takes the full 60.
        timer->Being(time - 1);
    }
    co_await engine::WaitForSeconds(time);
    engine::Debug::Log("end boost");
    // Fetched again after the wait, because the manager from before may have been destroyed in the
    // meantime.
    if (DataManager* store = DataManager::Ins()) {
        (store->*row.setFlag)(row.restValue);
    }
}

// Converts a world position to a point local to the given rectangle, in two steps: the mart's
// camera projects it to the screen, then the screen point is mapped into the rectangle. A null
// parent gives (0, 0), which a caller cannot tell from a real result.
engine::Vector2 PlayGUI::GetAnchorPos(engine::RectTransform* UIElementParent,
                                      engine::Vector3 position) {
    if (!UIElementParent) {
        return engine::Vector2(0.0f, 0.0f);
    }
    engine::Camera* camera = MartCamera();
    const engine::Vector2 screenPoint =
        engine::RectTransformUtility::WorldToScreenPoint(camera, position);
    // A canvas without a world camera draws straight over the screen, so its conversion takes no
    // camera; passing one would shift the result.
    const bool overlay = !mainCavas || !mainCavas->WorldCamera();
    engine::Vector2 localPoint(0.0f, 0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *UIElementParent, screenPoint, overlay ? nullptr : camera, localPoint);
    return localPoint;
}

engine::Camera* PlayGUI::MartCamera() const {
    auto* mart = NimloExtension::Common::ServiceLocator::Instance()->GetService<MartManager>(false);
    engine::Camera* camera = mart ? mart->MainCamera() : nullptr;
    // Covers the time when no MartManager is registered or it has no camera; the result can still
    // be null if there is no main camera.
    return camera ? camera : engine::Camera::Main();
}

engine::Transform* PlayGUI::FollowerParentTransform() const {
    return worldFollowerParent ? &worldFollowerParent->GetTransform() : nullptr;
}

void PlayGUI::ShowCarButton() {
    SetObjectActive(CarButton, true);
}

void PlayGUI::HideCarButton() {
    SetObjectActive(CarButton, false);
}

void PlayGUI::TickCarTime(float time) {
    if (carStayingTimeText) {
        // The cast drops the fraction, so 59.9 is shown as 59 seconds.
        carStayingTimeText->SetText(TimeExtension::GetMinuteFormat(static_cast<int>(time)));
    }
}

void PlayGUI::OnJoyStickChange() {
    DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    const bool shown = data->ShowJoystick();
    // Only the images are switched, not their objects, so hiding the drawing does not deactivate
    // the stick.
    for (const engine::Ref<engine::Image>& image : joystickImages) {
        if (image) {
            image->SetEnabled(shown);
        }
    }
}

void PlayGUI::SetJoyStick(ControlJoyStickType type) {
    // The enum value is the index into `joysticks`, so that list must follow the enum's order. As
    // the index is unsigned, a negative value becomes huge and fails the same upper bound test.
    const auto index = static_cast<std::size_t>(type);
    if (!joystickController || index >= joysticks.size() || !joysticks[index]) {
        engine::Debug::LogWarning("PlayGUI on '" + GetGameObject().Path() + "' has no joystick " +
                                  std::to_string(index) + " to steer with");
        return;
    }
    joystickController->SetMainJoyStick(joysticks[index].Get());
}

// The fixed stick goes with a visible drawing and the dynamic one with a hidden drawing. Of the
// two settings made here, only the visibility is handed to DataManager; the stick itself is just
// passed to the controller.
void PlayGUI::SetFixed() {
    SetJoyStick(ControlJoyStickType::Fixed);
    if (DataManager* data = DataManager::Ins()) {
        data->SetShowJoystick(true);
    }
}

void PlayGUI::SetDynamic() {
    SetJoyStick(ControlJoyStickType::Dynamic);
    if (DataManager* data = DataManager::Ins()) {
        data->SetShowJoystick(false);
    }
}

void PlayGUI::AddCoin() {
    if (DataManager* data = DataManager::Ins()) {
        data->EarnMoneyInMap(DEVELOPER_COINS);
    }
}

// Pays the whole amount in one go; the countdown on the button is started separately by
// RestAddCoin.
void PlayGUI::AddCoin5Min() {
    if (DataManager* data = DataManager::Ins()) {
        data->EarnMoneyInMap(FREE_COINS);
    }
}
