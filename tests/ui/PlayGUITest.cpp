/*
 * Plays the real play screen through clicks, pointer drags and simulated time, then checks the
 * flags, coins, button states, countdown labels, log lines and analytics events that result. Each
 * test builds its own PlayScreenWorld and calls Load before using its data and screen pointers,
 * which are null until then. InstallAds decides how a rewarded video answers, and without that
 * call there is no ad service. The tables of boosts and navigation buttons send every row through
 * the same checks. Waits such as 298.5 s end halfway between two one-second ticks, so a check
 * doesn't depend on which frame a tick falls in.
 */
#include "ui/PlayGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ReflectedField.h"
#include "goods/DeveloperMode.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerRouter.h"
#include "ui/PlayScreenFixture.h"

using namespace engine;
using play_test::AdsAnswer;
using play_test::PlayScreenWorld;

namespace {

// Counts an argument-free event while it lives.
class Counter {
public:
    // A null event is allowed and leaves the count at 0, so table rows without events can go
    // through the same test body. The listener is registered under this object's address and
    // captures it, which is why copying is deleted.
    explicit Counter(Event<>* event) : event(event) {
        if (event) {
            event->AddListener(this, [this] { ++count; });
        }
    }
    // The events are static and outlive the test, so the listener has to go here; otherwise a
    // later raise would write to a dead counter.
    ~Counter() {
        if (event) {
            event->RemoveListener(this);
        }
    }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
    int count = 0;

private:
    Event<>* event;
};

// One rewarded boost: its button, the getter and setter of its flag in DataManager, and what a
// granted video should leave behind. The member pointers let one test body read and write a
// different flag for each row.
struct BoostCase {
    const char* button;
    PlayGUI::Boost boost;
    int (DataManager::*flag)() const;
    void (DataManager::*setFlag)(int);
    // The flag's value while the boost runs; rest is its value otherwise. The speed flags go from
    // 0 to 1, but double money goes from 1 to 2, so a check against plain zero would fail for it.
    int active;
    int rest;
    const char* analyticsEvent;
    // Null for double money, whose row names no start or end event; its counters then stay at 0.
    Event<>* onActive;
    Event<>* onDeactive;
    // How many "BUFF" log lines a granted click leaves. Among the boosts only customer speed logs
    // one.
    int buffLines;
};

const BoostCase BOOSTS[] = {
    {"BuffPlayerSpeedButton", PlayGUI::Boost::PlayerSpeed, &DataManager::PlayerSpeedBuffed,
     &DataManager::SetPlayerSpeedBuffed, 1, 0, "boost_player",
     &DataManager::OnActivePlayerSpeedBuff, &DataManager::OnDeactivePlayerSpeedBuff, 0},
    {"BuffShelverSpeedButton", PlayGUI::Boost::ShelverSpeed, &DataManager::ShelverSpeedBuffed,
     &DataManager::SetShelverSpeedBuffed, 1, 0, "boost_shelver",
     &DataManager::OnActiveShelverSpeedBuff, &DataManager::OnDeactiveShelverSpeedBuff, 0},
    {"BuffCustomerSpeedButton", PlayGUI::Boost::CustomerSpeed, &DataManager::CustomerSpeedBuffed,
     &DataManager::SetCustomerSpeedBuffed, 1, 0, "boost_client",
     &DataManager::OnActiveCustomerSpeedBuff, &DataManager::OnDeactiveCustomerSpeedBuff, 1},
    {"X2CoinEarnfor5MinButton", PlayGUI::Boost::DoubleMoney, &DataManager::MoneyReceived,
     &DataManager::SetMoneyReceived, 2, 1, "money_x2", nullptr, nullptr, 0},
};

// The four boost buttons plus free coins, which has no row in BOOSTS because it pays at once and
// sets no flag. The expected totals of 5 below come from this length.
const char* const AD_BUTTONS[] = {"BuffPlayerSpeedButton", "BuffShelverSpeedButton",
                                  "BuffCustomerSpeedButton", "X2CoinEarnfor5MinButton",
                                  "AdsToCoinsButton"};

// A missing label gives a text that matches no expected time, so the comparison fails with a
// readable message instead of a null access.
std::string CountdownText(const PlayScreenWorld& game, const std::string& button) {
    auto* text = game.Find<Text>("PlayGUI/" + button + "/Countdown/Text");
    return text ? text->GetText() : "<no countdown text>";
}

// False means either hidden or missing, so on its own a false result doesn't prove that the
// countdown exists.
bool CountdownShown(const PlayScreenWorld& game, const std::string& button) {
    GameObject* countdown = game.world.FindByPath("PlayGUI/" + button + "/Countdown");
    return countdown && countdown->ActiveSelf();
}

TEST(PlayGUI, AWatchedVideoRunsItsBoostForFiveMinutes) {
    for (const BoostCase& boost : BOOSTS) {
        SCOPED_TRACE(boost.button);
        // A fresh world with an empty save for each row keeps one boost's flag, log lines and
        // stored countdown out of the next row's checks.
        PlayScreenWorld game;
        game.Load();
        game.InstallAds(AdsAnswer::Granted);
        Counter activated(boost.onActive);
        Counter deactivated(boost.onDeactive);

        game.Click(boost.button);
        game.Frames(1);
        EXPECT_EQ(game.RewardedPlacements(), std::vector<std::string>{"active buff"});
        EXPECT_EQ((game.data->*boost.flag)(), boost.active);
        EXPECT_EQ(game.GameEvents(), std::vector<std::string>{boost.analyticsEvent});
        EXPECT_EQ(game.logs.Count("running boost"), 1);
        EXPECT_EQ(game.logs.Count("BUFF"), boost.buffLines);
        EXPECT_FALSE(game.ButtonAt(boost.button).Interactable());
        EXPECT_TRUE(CountdownShown(game, boost.button));
        EXPECT_EQ(CountdownText(game, boost.button), "04 : 59");

        // The label starts at 299 and loses one per tick: after 298 ticks it reads 299 - 298 = 1,
        // and the button is still locked.
        game.Seconds(298.5);
        EXPECT_FALSE(game.ButtonAt(boost.button).Interactable());
        EXPECT_EQ(CountdownText(game, boost.button), "00 : 01");
        // Tick 299 brings the countdown to its end and frees the button, one second before the
        // boost itself runs out. The next wait crosses 300 s, where the flag returns to rest.
        game.Seconds(1.0);
        EXPECT_TRUE(game.ButtonAt(boost.button).Interactable()) << "clickable after 299 ticks";
        EXPECT_FALSE(CountdownShown(game, boost.button));
        EXPECT_EQ((game.data->*boost.flag)(), boost.active) << "the boost itself lasts 300 s";
        game.Seconds(1.0);
        EXPECT_EQ((game.data->*boost.flag)(), boost.rest);
        EXPECT_EQ(game.logs.Count("end boost"), 1);
        if (boost.onActive) {
            EXPECT_EQ(activated.count, 1);
            EXPECT_EQ(deactivated.count, 1);
        }
    }
}

// Calls StartBoost directly, with no click or video, on a flag that is already set. The refused
// start must leave no countdown or timer behind, since a leftover one would clear a flag it didn't
// set.
TEST(PlayGUI, ABoostStartedWhileItsFlagIsSetDoesNothing) {
    for (const BoostCase& boost : BOOSTS) {
        SCOPED_TRACE(boost.button);
        PlayScreenWorld game;
        game.Load();
        (game.data->*boost.setFlag)(boost.active);
        Counter deactivated(boost.onDeactive);

        game.screen->StartBoost(boost.boost, PlayGUI::BOOST_SECONDS);
        EXPECT_TRUE(game.ButtonAt(boost.button).Interactable()) << "no countdown";
        EXPECT_FALSE(CountdownShown(game, boost.button));
        // Runs past both the 299 ticks of a countdown and the 300 s of a boost, so an end
        // scheduled by mistake would show up in the checks below.
        game.Seconds(301);
        EXPECT_EQ((game.data->*boost.flag)(), boost.active) << "no end: the flag stays set";
        EXPECT_EQ(game.logs.Count("running boost"), 0);
        EXPECT_EQ(game.logs.Count("end boost"), 0);
        EXPECT_EQ(deactivated.count, 0);
    }
}

// All five buttons are clicked before a frame runs. Each request still reaches the ad service,
// which the five placements prove, but the false answer must change no flag or coin and lock no
// button.
TEST(PlayGUI, AnUnwatchedVideoGrantsNothing) {
    PlayScreenWorld game;
    game.Load();
    game.InstallAds(AdsAnswer::NothingReady);
    const int coins = game.data->Coin();

    for (const char* button : AD_BUTTONS) {
        game.Click(button);
    }
    game.Frames(2);
    EXPECT_EQ(game.RewardedPlacements(), std::vector<std::string>(5, "active buff"));
    EXPECT_EQ(game.data->Coin(), coins);
    EXPECT_EQ(game.data->PlayerSpeedBuffed(), 0);
    EXPECT_EQ(game.data->ShelverSpeedBuffed(), 0);
    EXPECT_EQ(game.data->CustomerSpeedBuffed(), 0);
    EXPECT_EQ(game.data->MoneyReceived(), 1);
    EXPECT_TRUE(game.GameEvents().empty());
    for (const char* button : AD_BUTTONS) {
        EXPECT_TRUE(game.ButtonAt(button).Interactable()) << button;
    }
}

// No InstallAds call here, so a click has no service to ask. Each of the five buttons logs "BUFF"
// once, and nothing is started or paid.
TEST(PlayGUI, WithoutAnAdServiceTheButtonsOnlyLogBuff) {
    PlayScreenWorld game;
    game.Load();
    const int coins = game.data->Coin();

    for (const char* button : AD_BUTTONS) {
        game.Click(button);
    }
    game.Frames(2);
    EXPECT_EQ(game.logs.Count("BUFF"), 5);
    EXPECT_EQ(game.logs.Count("running boost"), 0);
    EXPECT_EQ(game.data->Coin(), coins);
    EXPECT_EQ(game.data->PlayerSpeedBuffed(), 0);
    EXPECT_EQ(game.data->MoneyReceived(), 1);
}

// The coins are checked straight after the click, before any frame, so the payment can't depend on
// a later update. The rest afterwards only locks the button, and its end must not pay a second
// time.
TEST(PlayGUI, FreeCoinsPayAHundredAtOnceThenRestFor299Seconds) {
    PlayScreenWorld game;
    game.Load();
    game.InstallAds(AdsAnswer::Granted);
    const int coins = game.data->Coin();

    game.Click("AdsToCoinsButton");
    EXPECT_EQ(game.data->Coin(), coins + 100);
    EXPECT_EQ(game.data->GetCoinEarnedInMap(0), 100);
    EXPECT_EQ(game.logs.Count("BUFF"), 1);
    EXPECT_FALSE(game.ButtonAt("AdsToCoinsButton").Interactable());
    EXPECT_EQ(CountdownText(game, "AdsToCoinsButton"), "04 : 59");

    game.Seconds(298.5);
    EXPECT_FALSE(game.ButtonAt("AdsToCoinsButton").Interactable());
    game.Seconds(1.0);
    EXPECT_TRUE(game.ButtonAt("AdsToCoinsButton").Interactable());
    EXPECT_EQ(game.data->Coin(), coins + 100) << "paid once";
    game.Frames(2);
    EXPECT_TRUE(game.GameEvents().empty()) << "free coins send no analytics event";
}

// The save of a game quit with 120 s left on a countdown, played until then in a first world.
std::shared_ptr<PreferenceStore> QuitWith120SecondsLeft(const char* button) {
    auto save = std::shared_ptr(PreferenceStore::InMemory());
    // This world ends with the function, and its destructor clears the global preference store.
    // That has to happen before the caller builds the second world, which installs the same save
    // again; the shared pointer keeps the save alive in between.
    PlayScreenWorld first(save);
    first.Load();
    first.InstallAds(AdsAnswer::Granted);
    first.Click(button);
    // 178 ticks have passed, so the label reads 299 - 178 = 121 s. The next world resumes from 120
    // and shows 119 at once, just as a new boost of 300 s starts at 299.
    first.Seconds(178.5);
    EXPECT_EQ(CountdownText(first, button), "02 : 01");
    return save;
}

TEST(PlayGUI, ARestartResumesARunningBoostForItsRemainingTime) {
    auto save = QuitWith120SecondsLeft("BuffPlayerSpeedButton");
    PlayScreenWorld game(save);
    game.Load();

    EXPECT_EQ(game.data->PlayerSpeedBuffed(), 1);
    EXPECT_FALSE(game.ButtonAt("BuffPlayerSpeedButton").Interactable());
    EXPECT_EQ(CountdownText(game, "BuffPlayerSpeedButton"), "01 : 59");
    EXPECT_TRUE(game.ButtonAt("BuffShelverSpeedButton").Interactable()) << "others never ran";
    // Ticks 119 and 120 keep the order of a full run: first the button is freed, and a second
    // later the flag drops.
    game.Seconds(119.5);
    EXPECT_TRUE(game.ButtonAt("BuffPlayerSpeedButton").Interactable());
    EXPECT_EQ(game.data->PlayerSpeedBuffed(), 1);
    game.Seconds(1.0);
    EXPECT_EQ(game.data->PlayerSpeedBuffed(), 0);
}

TEST(PlayGUI, ARestartDuringTheFreeCoinsRestResumesItWithoutPayingAgain) {
    auto save = QuitWith120SecondsLeft("AdsToCoinsButton");
    PlayScreenWorld game(save);
    game.Load();
    // The 100 coins come from the first world through the save. A total of 100 both here and after
    // the countdown shows that neither resuming nor finishing it pays again.
    EXPECT_EQ(game.data->GetCoinEarnedInMap(0), 100);
    EXPECT_EQ(CountdownText(game, "AdsToCoinsButton"), "01 : 59");
    EXPECT_FALSE(game.ButtonAt("AdsToCoinsButton").Interactable());
    game.Seconds(119.5);
    EXPECT_TRUE(game.ButtonAt("AdsToCoinsButton").Interactable());
    EXPECT_EQ(game.data->GetCoinEarnedInMap(0), 100);
}

TEST(PlayGUI, AnOverlongStoredCountdownResumesOneBoostLength) {
    auto save = std::shared_ptr(PreferenceStore::InMemory());
    // Far longer than a boost can last, so the resumed time is cut to 300 s. Without that limit
    // the speed flag would still be set after the 300.5 s played below.
    save->SetInt("PLAYER_SPEED_BUFF_COUNTDOWN", 1000000);
    PlayScreenWorld game(save);
    game.Load();
    EXPECT_EQ(CountdownText(game, "BuffPlayerSpeedButton"), "04 : 59");
    game.Seconds(300.5);
    EXPECT_EQ(game.data->PlayerSpeedBuffed(), 0);
    EXPECT_EQ(game.logs.Count("ButtonTimer on 'PlayGUI/BuffPlayerSpeedButton': stored countdown "
                              "1000000 is longer than a boost; resuming 300 s",
                              LogLevel::Warning),
              1);
}

// A button and the screen whose opening is looked for in the log.
struct NavigationCase {
    const char* button;
    const char* screen;  // null: the car button, which raises the car order event
};

const NavigationCase NAVIGATION[] = {{"SettingButton", "SettingGUI"},
                                     {"UpgradeButton", "UpgradesGUI"},
                                     {"ShopButton", "ShopGUI"},
                                     {"MartIncomeButton", "MartIncomeGUI"},
                                     {"CarButton", nullptr}};

// Click invokes the handler directly, so the income button can be tested although it is hidden
// after creation. The rows share one world, and each screen's log line must appear exactly once.
TEST(PlayGUI, NavigationButtonsOpenTheirScreens) {
    PlayScreenWorld game;
    game.Load();
    Counter carOrders(&PlayGUI::OnShowCarOrderEvent);
    for (const NavigationCase& entry : NAVIGATION) {
        SCOPED_TRACE(entry.button);
        game.Click(entry.button);
        if (entry.screen) {
            EXPECT_EQ(game.logs.Count(std::string("[GuiController] Open gui: ") + entry.screen), 1);
        }
    }
    EXPECT_EQ(carOrders.count, 1);
}

TEST(PlayGUI, DuringThePreInterstitialCountdownOnlySettingsOpens) {
    PlayScreenWorld game;
    game.InstallAds(AdsAnswer::InterstitialReady);
    game.Load();
    auto* waiter = game.Find<InterAdsWaiter>("PlayGUI/InterAdsWaiter");
    ASSERT_NE(waiter, nullptr);
    game.Seconds(150.5);
    // The gating checks mean something only during this countdown, so the test stops here if the
    // wait missed it.
    ASSERT_TRUE(waiter->IsWaittingShow());
    EXPECT_TRUE(game.world.FindByPath("PlayGUI/InterAdsWaiter/Countdown")->ActiveSelf());
    Counter carOrders(&PlayGUI::OnShowCarOrderEvent);
    game.screen->ShowCarButton();

    for (const NavigationCase& entry : NAVIGATION) {
        game.Click(entry.button);
    }
    EXPECT_EQ(game.logs.Count("[GuiController] Open gui: SettingGUI"), 1);
    for (const char* gated : {"UpgradesGUI", "ShopGUI", "MartIncomeGUI"}) {
        EXPECT_EQ(game.logs.Count(std::string("[GuiController] Open gui: ") + gated), 0) << gated;
    }
    EXPECT_EQ(carOrders.count, 0);
}

TEST(PlayGUI, CreationHidesTheDeveloperAndIncomeButtonsAndPicksTheDefaultJoystick) {
    PlayScreenWorld game;
    game.Load();
    EXPECT_FALSE(game.world.FindByPath("PlayGUI/HackButton")->ActiveSelf());
    EXPECT_FALSE(game.world.FindByPath("PlayGUI/MartIncomeButton")->ActiveSelf());
    auto* controller = game.Find<ControlPositionJoyStick>("PlayGUI/TouchArea");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->MainJoyStick(),
              game.Find<Joystick>("PlayGUI/TouchArea/CustomDynamicJoystick"));
    EXPECT_FALSE(game.world.FindByPath("PlayGUI/TouchArea/FixedJoystick")->ActiveSelf());
}

// Click reaches the handler even when the button is hidden. The unchanged coins in the first pass
// therefore show that the handler checks the mode itself and doesn't rely on the button being
// invisible.
TEST(PlayGUI, TheDeveloperButtonShowsAndPaysOnlyInDeveloperMode) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        // Set before Load, since creation decides whether the button is visible. The mode is
        // global, so the end of each pass switches it off again for the tests that follow.
        DeveloperMode::SetEnabled(developer);
        PlayScreenWorld game;
        game.Load();
        const int coins = game.data->Coin();
        EXPECT_EQ(game.world.FindByPath("PlayGUI/HackButton")->ActiveSelf(), developer);
        game.Click("HackButton");
        EXPECT_EQ(game.data->Coin(), coins + (developer ? PlayGUI::DEVELOPER_COINS : 0));
        DeveloperMode::SetEnabled(false);
    }
}

// Presses at the screen's centre and drags right, as the mouse does in the window.
Vector2 DragRight(PlayScreenWorld& game) {
    Vector2 steer(0.0f, 0.0f);
    // The lambda writes to a local variable, so the listener must be removed before this function
    // returns.
    ControlPositionJoyStick::OnChangeMoveInput.AddListener(&game, [&](Vector2 v) { steer = v; });
    PointerRouter& router = EventSystem::Current()->Router();
    const Vector2 centre(Screen::Width() / 2.0f, Screen::Height() / 2.0f);
    router.PointerDown(0, centre);
    router.PointerMove(0, centre + Vector2(200.0f, 0.0f));
    game.Frames(1);
    // Removed before the pointer is released, so that input reported on release can't overwrite
    // the steering being measured.
    ControlPositionJoyStick::OnChangeMoveInput.RemoveListener(&game);
    router.PointerUp(0, centre + Vector2(200.0f, 0.0f));
    return steer;
}

// Hiding the joystick disables only its two images. The drag must steer in both passes, which
// would fail if hiding switched off the touch handling too.
TEST(PlayGUI, DraggingOnTheScreenSteersWhetherTheJoystickIsShownOrNot) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        PlayScreenWorld game;
        game.Load();
        game.data->SetShowJoystick(shown);
        auto* base = game.Find<Image>("PlayGUI/TouchArea/CustomDynamicJoystick");
        auto* handle = game.Find<Image>("PlayGUI/TouchArea/CustomDynamicJoystick/Handle");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(base->Enabled(), shown);
        EXPECT_EQ(handle->Enabled(), shown);

        const Vector2 steer = DragRight(game);
        EXPECT_GT(steer.x, 0.9f);
        EXPECT_NEAR(steer.y, 0.0f, 1e-4f);
    }
}

TEST(PlayGUI, TheCarButtonShowsTheWaitingCarsTime) {
    PlayScreenWorld game;
    game.Load();
    GameObject& car = game.ButtonAt("CarButton").GetGameObject();
    EXPECT_FALSE(car.ActiveSelf());
    game.screen->ShowCarButton();
    EXPECT_TRUE(car.ActiveSelf());
    // The fraction is dropped, not rounded: 65.9 s becomes 65 s, shown as 1 minute and 5 seconds.
    game.screen->TickCarTime(65.9f);
    EXPECT_EQ(game.Find<Text>("PlayGUI/CarButton/StayingTime")->GetText(), "01:05");
    game.screen->HideCarButton();
    EXPECT_FALSE(car.ActiveSelf());
}

}  // namespace
