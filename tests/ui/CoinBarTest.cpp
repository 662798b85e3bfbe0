/*
 * Checks the coin bar against the DataManager events it listens to: a changed balance rewrites the
 * text, and a refused purchase shakes the bar. MakeBar builds a wired bar and runs its first
 * frame; Seconds then steps time at 60 frames a second. Preferences, input, developer mode and the
 * events are shared by the whole process, so the fixture restores the first three and a test
 * checks that the events are released.
 */
#include "ui/CoinBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "foundation/ReflectedField.h"
#include "goods/DeveloperMode.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The coin bar at its place on the screen, over a progress store with 1500 coins.
class CoinBarTest : public testing::Test {
protected:
    CoinBarTest() {
        PlayerPrefs::Use(store.get());
        Input::SetBackend(input);
        data = world.CreateGameObject("DataManager")->AddComponent<DataManager>();
        // Set before a bar exists, so a new bar has to read the current balance and cannot rely on
        // the change event.
        data->SetCoin(1500);
    }
    ~CoinBarTest() override {
        // The world quits first, while components can still reach the store and the input backend.
        world.Quit();
        Input::SetBackend(nullptr);
        PlayerPrefs::Use(nullptr);
        DeveloperMode::SetEnabled(false);
    }

    CoinBar& MakeBar() {
        GameObject* object = world.CreateGameObject("CoinBar");
        // Inactive until coinText is set, so the bar does not wake without its text.
        object->SetActive(false);
        rect = object->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(HOME);
        text = world.CreateGameObject("Amount", &object->GetTransform())->AddComponent<Text>();
        auto* bar = object->AddComponent<CoinBar>();
        SetReflectedField(*bar, "coinText", Ref<Text>(text));
        object->SetActive(true);
        world.Frame(FRAME);  // its first frame
        return *bar;
    }
    void Seconds(double seconds) {
        // Rounds to whole frames, so 0.25 seconds make 15.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i) {
            world.Frame(FRAME);
        }
    }

    static constexpr Vector2 HOME{0.0f, -24.0f};
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::shared_ptr<VirtualInput> input = std::make_shared<VirtualInput>();
    World world;
    DataManager* data = nullptr;
    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

TEST_F(CoinBarTest, ShowsTheBalanceInPlainDigitsAndFollowsEveryEarnAndSpend) {
    MakeBar();
    EXPECT_EQ(text->GetText(), "1500");
    data->EarnMoneyInMap(25);
    EXPECT_EQ(text->GetText(), "1525");
    ASSERT_TRUE(data->UseCoin(1000));
    EXPECT_EQ(text->GetText(), "525");
    data->SetCoin(1234567);
    EXPECT_EQ(text->GetText(), "1234567");
}

TEST_F(CoinBarTest, TwoFailedPurchasesWithinHalfASecondShakeOnce) {
    CoinBar& bar = MakeBar();
    // The balance is 1500, so 5000 is refused, and the refusal raises the warning.
    EXPECT_FALSE(data->UseCoin(5000));
    EXPECT_TRUE(bar.IsPlayingWarning());
    Seconds(0.1);
    EXPECT_NE(rect->AnchoredPosition(), HOME) << "the bar moves";
    Seconds(0.2);
    EXPECT_FALSE(data->UseCoin(5000));
    // This ends 0.55 seconds after the first warning but only 0.25 after the second. Had the
    // second one restarted the half-second shake, the bar would still be moving.
    Seconds(0.25);
    EXPECT_FALSE(bar.IsPlayingWarning()) << "the second warning did not start a shake";
    EXPECT_EQ(rect->AnchoredPosition(), HOME);

    EXPECT_FALSE(data->UseCoin(5000));
    EXPECT_TRUE(bar.IsPlayingWarning()) << "a warning after the shake shakes again";
    Seconds(0.55);
    EXPECT_EQ(rect->AnchoredPosition(), HOME);
}

TEST_F(CoinBarTest, TheShakeStaysWithinItsStrength) {
    MakeBar();
    DataManager::OnWarningMoneyEvent.Invoke();
    // Thirty frames cover the half second of the shake, so its offset is checked throughout and
    // not just at the end.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(FRAME);
        // The limit is 20 units from the resting place in any direction; the small extra absorbs
        // float rounding.
        EXPECT_LE((rect->AnchoredPosition() - HOME).Magnitude(), 20.0f + 1e-3f);
    }
}

TEST_F(CoinBarTest, TheWKeyWarnsOnlyInDeveloperMode) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        DeveloperMode::SetEnabled(developer);
        // Each pass adds another bar to the same world, and the expectation looks at the new one.
        CoinBar& bar = MakeBar();
        input->Press(KeyCode::W);
        world.Frame(FRAME);
        input->Release(KeyCode::W);
        EXPECT_EQ(bar.IsPlayingWarning(), developer);
        Seconds(0.6);
    }
}

TEST_F(CoinBarTest, ADestroyedBarNoLongerListens) {
    // The events are static, so a listener left by another test would spoil the checks below. The
    // test stops here in that case.
    ASSERT_TRUE(DataManager::OnCoinChange.Empty());
    CoinBar& bar = MakeBar();
    world.DestroyImmediate(&bar.GetGameObject());
    EXPECT_TRUE(DataManager::OnCoinChange.Empty());
    EXPECT_TRUE(DataManager::OnWarningMoneyEvent.Empty());
}

}  // namespace
