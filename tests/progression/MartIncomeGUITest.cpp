/*
 * Checks the screen that pays out income for each mart, from its text and reward arithmetic to a
 * full run with taps, ads and a clock the test controls. The fixture builds the data, the game
 * manager and the GUI controller in one world; Open shows the screen, Tap presses a button as a
 * player could, and both then run a second of frames. A collection pays twice the zones bought, or
 * half as much again after a watched ad, and starts a wait of two hours. That wait is worked out
 * from the stored wall clock when a row is made and then counts down with the frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "data/DataManager.h"
#include "data/DataTestSupport.h"
#include "data/MapUpgradeDatas.h"
#include "flow/GameManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "progression/MartIncomItemUI.h"
#include "progression/MartIncomeGUI.h"
#include "services/FakeAdMediationClient.h"
#include "services/RewardedAdService.h"
#include "support/LogCapture.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"

using namespace engine;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;
using test_support::LogCapture;

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int SECOND = 60;  // frames

TEST(MartIncomItemUIText, ThePercentIsRoundedToTenthsWithTiesToEvenInItsShortestForm) {
    const struct {
        int map;
        float fraction;
        const char* text;
    } cases[] = {
        {0, 0.5f, "Mart 1 - 50% complete"},          {1, 1.0f / 3.0f, "Mart 2 - 33.3% complete"},
        {0, 2.0f / 3.0f, "Mart 1 - 66.7% complete"}, {0, 0.0625f, "Mart 1 - 6.2% complete"},
        {0, 0.1875f, "Mart 1 - 18.8% complete"},     {2, 0.0f, "Mart 3 - 0% complete"},
        {0, 1.0f, "Mart 1 - 100% complete"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MartIncomItemUI::ProgressText(c.map, c.fraction), c.text) << c.fraction;
    }
}

TEST(MartIncomItemUIText, TheRewardIsTwiceTheZonesAndTheExtraHalfAsMuchAgainTruncated) {
    const struct {
        int progress;
        int reward;
        int extra;
    } cases[] = {{8, 16, 24}, {3, 6, 9}, {0, 0, 0}, {INT_MAX, INT_MAX, INT_MAX}, {-5, 0, 0}};
    for (const auto& c : cases) {
        const int reward = MartIncomItemUI::RewardFor(c.progress);
        EXPECT_EQ(reward, c.reward) << c.progress;
        EXPECT_EQ(MartIncomItemUI::ExtraReward(reward), c.extra) << c.progress;
    }
}

// Serves the shipped content to Resources while it lives.
struct ResourcesFrom {
    explicit ResourcesFrom(ResourceSource& source) { Resources::SetSource(&source); }
    ~ResourcesFrom() { Resources::SetSource(nullptr); }
};

// The shipped income screen for a game of two marts (no scenes: nothing can be loaded), map 0
// loaded, the wall clock driven by the test.
class MartIncomeScreen : public testing::Test {
protected:
    MartIncomeScreen() {
        // The preferences must be in place before any component is made, so that all reads and
        // writes go to this test's own store in memory.
        PlayerPrefs::Use(store.get());
        auto clock = std::make_unique<data_test::DrivenWallClock>(
            DateTime(2024, 5, 1, 9, 0, 0, DateTimeKind::Local));
        // The world takes ownership below; this plain pointer stays usable for as long as the
        // world lives.
        wallClock = clock.get();
        world.SetWallClock(std::move(clock));
        GameObject* object = world.CreateGameObject("DataManager");
        // The object stays inactive until the component has its map data, so it does not start
        // without it.
        object->SetActive(false);
        data = object->AddComponent<DataManager>();
        data->SetMapUpgradeDatas({&map0, &map1});
        object->SetActive(true);
        world.CreateGameObject("GameManager")->AddComponent<GameManager>();
        controller = world.CreateGameObject("GUIController")->AddComponent<GUIController>();
    }
    ~MartIncomeScreen() override {
        // The world quits while the preferences are still set, so anything saved on quitting
        // reaches the store and not a null one.
        world.Quit();
        PlayerPrefs::Use(nullptr);
    }

    void Open() {
        controller->ShowGUI(GuiName::MartIncome);
        // This second of frames also counts against a running countdown, which is why a fresh two
        // hours reads 01:59:59 afterwards.
        Frames(SECOND);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    MartIncomeGUI& Screen() {
        return *controller->GetGUI(GuiName::MartIncome)->GetComponent<MartIncomeGUI>();
    }
    MartIncomItemUI& Row(int map) { return *Screen().SpawnedItems().at(map); }
    // Invoke would also fire a hidden or disabled button, so both states are checked first. A
    // failed check leaves only this helper, not the test that called it.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << button->GetGameObject().Path();
        ASSERT_TRUE(button->Interactable()) << button->GetGameObject().Path();
        button->onClick.Invoke();
        Frames(SECOND);
    }
    std::string CountdownOf(int map) {
        const Timer* timer = Row(map).CollectTimer();
        return timer ? timer->GetComponent<Text>()->GetText() : "";
    }

    // The order of the members matters, since they are destroyed in reverse: Resources lets go of
    // the library first, then the library goes before the world it refers to, and the world before
    // the map data and the store.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    MapUpgradeDatas map0, map1;
    World world;
    ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr};
    ResourcesFrom resources{library};
    data_test::DrivenWallClock* wallClock = nullptr;
    DataManager* data = nullptr;
    GUIController* controller = nullptr;
};

TEST_F(MartIncomeScreen, ACollectionPaysTheRewardToNoMapAndStartsTwoHours) {
    for (int zone = 0; zone < 8; ++zone) {
        data->IncreaseCurrentMapProgress(0);
    }
    // Eight zones of 16 make the 50 percent. The reward of 16 is a different number, twice the
    // eight zones, and equals the total only by chance.
    data->SetTotalMapProgress(0, 16);
    Open();
    MartIncomItemUI& row = Row(0);
    EXPECT_EQ(row.RewardLabel()->GetText(), "16");
    EXPECT_EQ(row.ProgressLabel()->GetText(), "Mart 1 - 50% complete");
    EXPECT_FLOAT_EQ(row.ProgressImage()->FillAmount(), 0.5f);
    EXPECT_TRUE(row.HereGroup()->ActiveSelf());
    EXPECT_FALSE(row.GoButton()->GetGameObject().ActiveSelf()) << "no going where one is";
    EXPECT_FALSE(Row(1).CollectButton()->Interactable()) << "nothing to collect at 0";
    EXPECT_TRUE(Row(1).LockedGroup()->ActiveSelf());

    const int coins = data->Coin();
    Tap(row.CollectButton());
    EXPECT_EQ(data->Coin(), coins + 16);
    EXPECT_EQ(data->TotalCoinEarned(), 16);
    EXPECT_EQ(data->GetCoinEarnedInMap(0), 0) << "income is counted to no mart";
    EXPECT_TRUE(row.CountDownGroup()->ActiveInHierarchy());
    EXPECT_FALSE(row.CollectGroup()->ActiveSelf());
    // The driven wall clock has not moved since the tap, so this second comes from the frames
    // alone.
    EXPECT_EQ(CountdownOf(0), "01:59:59") << "a second has gone since the tap";
}

TEST_F(MartIncomeScreen, AnExtraAnswerArrivingAfterThePlainCollectionPaysNothingMore) {
    FakeAdMediationClient client;
    const bool logWasOn = Debug::Enabled();
    StartRewardedAdService(world, client, logWasOn);
    for (int zone = 0; zone < 8; ++zone) {
        data->IncreaseCurrentMapProgress(0);
    }
    Open();
    const int coins = data->Coin();
    // Asks for the ad and leaves the row open, so the plain button can still be tapped before the
    // answer comes.
    Tap(Row(0).CollectExtraButton());
    ASSERT_EQ(client.ShowCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(client.shows.back().placement, "extra_mart_income");
    EXPECT_EQ(data->Coin(), coins) << "nothing before the ad's answer";
    Tap(Row(0).CollectButton());
    // The late answer meets a row that has already been collected. Paying it as well would add 24
    // to the 16.
    client.WatchToTheEnd(AdFormat::Rewarded);
    Frames(SECOND);
    EXPECT_EQ(data->Coin(), coins + 16) << "paid once, as the plain collection";
    // The log switch is shared by the whole program, so it is put back for the tests that follow.
    Debug::SetEnabled(logWasOn);
}

TEST_F(MartIncomeScreen, AWatchedExtraPaysHalfAsMuchAgainOnce) {
    FakeAdMediationClient client;
    const bool logWasOn = Debug::Enabled();
    StartRewardedAdService(world, client, logWasOn);
    for (int zone = 0; zone < 3; ++zone) {
        data->IncreaseCurrentMapProgress(0);
    }
    Open();
    const int coins = data->Coin();
    Tap(Row(0).CollectExtraButton());
    client.WatchToTheEnd(AdFormat::Rewarded);
    Frames(SECOND);
    // Three zones give a reward of 6, and the watched ad raises it to 9 in place of the 6, not in
    // addition to it.
    EXPECT_EQ(data->Coin(), coins + 9);
    EXPECT_FALSE(Row(0).CollectGroup()->ActiveSelf());
    Debug::SetEnabled(logWasOn);
}

// A row made after a collection counts on from the stored time, at most two hours.
TEST_F(MartIncomeScreen, ARowMadeLaterCountsOnFromTheStoredClock) {
    data->CollectMapReward(0);
    wallClock->Advance(TimeSpan::FromSeconds(3600));
    data->CollectMapReward(1);
    // Both stored times now lie in the future. Taken as they are, they would leave map 0 waiting
    // seven days and one hour and map 1 seven days and two hours; the limit brings both back to
    // two hours.
    wallClock->Advance(TimeSpan::FromSeconds(-7 * 24 * 3600));  // the clock set back a week
    Open();
    EXPECT_EQ(CountdownOf(0), "01:59:59");
    EXPECT_EQ(CountdownOf(1), "01:59:59") << "a clock set back holds the reward no longer";
}

TEST_F(MartIncomeScreen, TheGoButtonRefusesALockedMartAndOneWithoutAScene) {
    Open();
    // Created after the screen has opened, so it holds only the warnings of the two calls below.
    LogCapture logs;
    // Map 1 is both locked and without a scene here, and the warning names the lock, so the lock
    // is checked first. Once it is unlocked, the same call gets as far as the missing scene.
    Screen().OnGoToMap(1);
    data->UnlockMap(1);
    Screen().OnGoToMap(1);
    EXPECT_EQ(logs.Warnings(),
              (std::vector<std::string>{
                  "MartIncomeGUI: mart 2 is locked, so the go button stays here",
                  "MartIncomeGUI: mart 2 is not in the game, so the go button stays here"}));
    EXPECT_TRUE(Screen().IsOpenning());
    EXPECT_EQ(GameManager::Ins()->CurrentMapIndex(), 0);
}

}  // namespace
