#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/PoolObjects.h"
#include "foundation/Service.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ControlJoyStickType.h"
#include "player/ControlPositionJoyStick.h"
#include "ui/ButtonTimer.h"
#include "ui/InterAdsWaiter.h"
#include "ui/UIPositionControl.h"

namespace engine {
class Camera;
}

// The always-visible screen of a loaded mart: the joystick, the buttons that open the other
// screens, the car-order button and the five advertisement buttons (four timed boosts and
// free coins). It also owns the rectangle under which world-following widgets are placed.
class PlayGUI : public NimloExtension::Common::Service {
public:
    // The four timed boosts, in the order the screen resumes them.
    enum class Boost { PlayerSpeed = 0, ShelverSpeed = 1, CustomerSpeed = 2, DoubleMoney = 3 };

    // Raised by the car button; the waiting car customer shows its order.
    static inline engine::Event<> OnShowCarOrderEvent;

    static constexpr int BOOST_SECONDS = 300;
    static constexpr int FREE_COINS = 100;
    static constexpr int DEVELOPER_COINS = 10000;
    static constexpr const char* REWARDED_PLACEMENT = "active buff";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The Upgrades button pulses while an upgrade of this mart is for sale at a price in hand,
    // the Shop button while a hat is; each through the pulse its content gives it.
    void RefreshPulses();
    // Whether the button's pulse plays; false for a button without one.
    static bool IsPulsing(const engine::Button* button);

    // The mart income button shows once a second mart is unlocked: with one mart there is
    // nothing to travel to, and its income is on the way there.
    void RefreshMartIncomeButton();

    // An instance of the widget template under the follower parent, following `followTarget`
    // and already placed over it. Null when the template gives none.
    template <class T>
    T* SpawnControlPositionUI(NimloExtension::Common::RecylableObject* template_,
                              engine::Transform* followTarget) {
        auto* pool = NimloExtension::Common::PoolObjects::Ins();
        if (!pool) {
            return nullptr;
        }
        T* widget = pool->SpawnObject<T>(template_, FollowerParentTransform());
        if (!widget) {
            return nullptr;
        }
        widget->SetFollowTarget(followTarget);
        widget->SetParent(worldFollowerParent.Get());
        widget->ResetTransform();
        widget->ResetPos();
        return widget;
    }

    // The point of `UIElementParent`'s space that lies over the world `position` as the mart's
    // camera sees it.
    engine::Vector2 GetAnchorPos(engine::RectTransform* UIElementParent, engine::Vector3 position);
    // The camera the world-following widgets are placed for: the mart's, else the main one.
    engine::Camera* MartCamera() const;

    void ShowCarButton();
    void HideCarButton();
    // `time` seconds, truncated, as minutes and seconds.
    void TickCarTime(float time);

    void OnJoyStickChange();
    void SetJoyStick(ControlJoyStickType type);
    void SetFixed();
    void SetDynamic();
    void AddCoin();
    void AddCoin5Min();

    // The routines the advertisement buttons start after a watched video; public for the
    // resume on the first frame and for tools.
    void StartBoost(Boost boost, int time);
    void StartAddCoin(int time);
    // The free-coins button rests `time` seconds without paying (a rest resumed after a
    // restart was paid for before it).
    void RestAddCoin(int time);

    engine::RectTransform* WorldFollowerParent() const { return worldFollowerParent.Get(); }
    // The button that opens the upgrade screen, for tools that tap it.
    engine::Button* UpgradeButtonWidget() const { return UpgradeButton.Get(); }
    engine::Button* MartIncomeButtonWidget() const { return martIncomeButton.Get(); }
    engine::Button* ShopButtonWidget() const { return ShopButton.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("joystickController", &PlayGUI::joystickController);
        r.Field("joysticks", &PlayGUI::joysticks);
        r.Field("mainCavas", &PlayGUI::mainCavas);
        r.Field("worldFollowerParent", &PlayGUI::worldFollowerParent);
        r.Field("defaultJoystick", &PlayGUI::defaultJoystick);
        r.Field("SettingButton", &PlayGUI::SettingButton);
        r.Field("UpgradeButton", &PlayGUI::UpgradeButton);
        r.Field("ShopButton", &PlayGUI::ShopButton);
        r.Field("CarButton", &PlayGUI::CarButton);
        r.Field("martIncomeButton", &PlayGUI::martIncomeButton);
        r.Field("BuffPlayerSpeedButton", &PlayGUI::BuffPlayerSpeedButton);
        r.Field("BuffShelverSpeedButton", &PlayGUI::BuffShelverSpeedButton);
        r.Field("BuffCustomerSpeedButton", &PlayGUI::BuffCustomerSpeedButton);
        r.Field("X2CoinEarnfor5MinButton", &PlayGUI::X2CoinEarnfor5MinButton);
        r.Field("AdsToCoinsButton", &PlayGUI::AdsToCoinsButton);
        r.Field("playerTimer", &PlayGUI::playerTimer);
        r.Field("shelverTimer", &PlayGUI::shelverTimer);
        r.Field("customerTimer", &PlayGUI::customerTimer);
        r.Field("x2Timer", &PlayGUI::x2Timer);
        r.Field("addCoinTimer", &PlayGUI::addCoinTimer);
        r.Field("HackButton", &PlayGUI::HackButton);
        r.Field("joystickImages", &PlayGUI::joystickImages);
        r.Field("adsWaiter", &PlayGUI::adsWaiter);
        r.Field("carStayingTimeText", &PlayGUI::carStayingTimeText);
    }

private:
    // True while the two-second countdown before an interstitial runs; the navigation buttons
    // other than settings then ignore presses.
    bool IsWaittingShowAds() const { return adsWaiter && adsWaiter->IsWaittingShow(); }
    // A stored countdown longer than a boost is a damaged save: it resumes one boost's length.
    static int ResumedSeconds(const ButtonTimer& timer);
    static void SetPulsing(engine::Button* button, bool pulsing);
    engine::Transform* FollowerParentTransform() const;
    void WireButtons();
    void OnNavigation(const char* guiName);
    void OnCarButton();
    void OnRewardedButton(std::function<void()> grant);
    void GrantBoost(Boost boost);
    void GrantCoins();
    ButtonTimer* TimerOf(Boost boost) const;
    engine::Routine BoostRoutine(Boost boost, int time);
    engine::Routine AddCoinRoutine(int time);

    engine::Ref<ControlPositionJoyStick> joystickController;
    std::vector<engine::Ref<engine::Joystick>> joysticks;
    engine::Ref<engine::Canvas> mainCavas;
    engine::Ref<engine::RectTransform> worldFollowerParent;
    ControlJoyStickType defaultJoystick = ControlJoyStickType::Dynamic;
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::Button> ShopButton;
    engine::Ref<engine::Button> CarButton;
    engine::Ref<engine::Button> martIncomeButton;
    engine::Ref<engine::Button> BuffPlayerSpeedButton;
    engine::Ref<engine::Button> BuffShelverSpeedButton;
    engine::Ref<engine::Button> BuffCustomerSpeedButton;
    engine::Ref<engine::Button> X2CoinEarnfor5MinButton;
    engine::Ref<engine::Button> AdsToCoinsButton;
    engine::Ref<ButtonTimer> playerTimer;
    engine::Ref<ButtonTimer> shelverTimer;
    engine::Ref<ButtonTimer> customerTimer;
    engine::Ref<ButtonTimer> x2Timer;
    engine::Ref<ButtonTimer> addCoinTimer;
    engine::Ref<engine::Button> HackButton;
    std::vector<engine::Ref<engine::Image>> joystickImages;
    engine::Ref<InterAdsWaiter> adsWaiter;
    engine::Ref<engine::Text> carStayingTimeText;
};
