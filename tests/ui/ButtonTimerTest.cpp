/*
 * Runs ButtonTimer countdowns in a world stepped by quarter seconds, with preferences kept in
 * memory. MakeTimer assembles and activates a button, Being starts its countdown, and Seconds
 * moves time on. The tests then compare four things that must agree: the text, the button's
 * interactability, the countdown object's visibility and the stored number.
 */
#include "ui/ButtonTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ReflectedField.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/GuiFixture.h"

using namespace engine;

namespace {

constexpr const char* KEY = "TEST_BOOST_COUNTDOWN";
// A quarter is exact in binary, so the steps add up to whole seconds without rounding drift.
constexpr double TICK_STEP = 0.25;

// An advertisement button as the play screen has them: the button, its countdown key and a
// hidden "Countdown" child with the text.
class ButtonTimerTest : public testing::Test {
protected:
    // Preferences are process-wide, so the fixture points them at its own store and detaches them
    // while that store still exists.
    ButtonTimerTest() { PlayerPrefs::Use(store.get()); }
    ~ButtonTimerTest() override { PlayerPrefs::Use(nullptr); }

    // A further call adds another object and moves button, countdown and text to it, so they
    // describe the newest timer.
    ButtonTimer& MakeTimer(const std::string& key = KEY) {
        GameObject* object = world.CreateGameObject("AdButton");
        // Kept inactive until the four references are set, so activation finds the timer fully
        // wired.
        object->SetActive(false);
        button = object->AddComponent<Button>();
        auto* data = object->AddComponent<CountdownData>();
        data->SetCountdownName(key);
        auto* timer = object->AddComponent<ButtonTimer>();
        countdown = world.CreateGameObject("Countdown", &object->GetTransform());
        countdown->SetActive(false);
        text = countdown->AddComponent<Text>();
        SetReflectedField(*timer, "timer", Ref<Transform>(&countdown->GetTransform()));
        SetReflectedField(*timer, "buttonData", Ref<CountdownData>(data));
        SetReflectedField(*timer, "thisButton", Ref<Button>(button));
        SetReflectedField(*timer, "timerText", Ref<Text>(text));
        object->SetActive(true);
        return *timer;
    }
    void Seconds(double seconds) {
        // Rounds to the nearest number of steps: 3.5 seconds make 14 frames, and 0 makes none.
        for (int i = 0; i < static_cast<int>(seconds / TICK_STEP + 0.5); ++i) {
            world.Frame(TICK_STEP);
        }
    }
    // Keeps a key that was not written apart from a stored 0, which is what a finished countdown
    // leaves.
    std::optional<int> Stored() const {
        if (!store->HasKey(KEY)) {
            return std::nullopt;
        }
        return store->GetInt(KEY);
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    World world;
    Button* button = nullptr;
    GameObject* countdown = nullptr;
    Text* text = nullptr;
};

TEST_F(ButtonTimerTest, CountingFrom299ShowsEverySecondOnceAndFreesTheButtonAfter299Ticks) {
    ButtonTimer& timer = MakeTimer();
    timer.Being(299);
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(countdown->ActiveSelf());

    std::vector<std::string> shown{text->GetText()};
    // 1194 frames are 298.5 seconds, half a second before the end, so the last text collected is
    // still one second.
    for (int frame = 0; frame < 4 * 299 - 2; ++frame) {
        world.Frame(TICK_STEP);
        // Collected on change only, as a text stays up for several frames. A skipped second would
        // leave the list short of 299 entries.
        if (text->GetText() != shown.back()) {
            shown.push_back(text->GetText());
        }
    }
    EXPECT_EQ(shown.size(), 299u);
    EXPECT_EQ(shown.front(), "04 : 59");
    // Entry i shows 299 - i seconds, so entry 59 is 240 seconds, a full four minutes.
    EXPECT_EQ(shown[59], "04 : 00");
    EXPECT_EQ(shown[60], "03 : 59");
    EXPECT_EQ(shown.back(), "00 : 01");
    EXPECT_FALSE(button->Interactable()) << "298.5 s in";
    Seconds(1.0);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(countdown->ActiveSelf());
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_EQ(Stored(), 0);
}

TEST_F(ButtonTimerTest, TheRemainingSecondsAreStoredEverySecond) {
    ButtonTimer& timer = MakeTimer();
    timer.Being(299);
    struct Case {
        double atSeconds;
        int stored;
    };
    double elapsed = 0.0;
    // The stored number starts one below the starting time and drops with each second: after 60.5
    // seconds, 60 ticks have taken 298 down to 238.
    for (const Case& c : {Case{0.0, 298}, Case{0.5, 298}, Case{1.5, 297}, Case{60.5, 238},
                          Case{297.5, 1}, Case{298.5, 0}}) {
        // The case times count from the start, so only the difference is stepped; the cases must
        // stay in rising order.
        Seconds(c.atSeconds - elapsed);
        elapsed = c.atSeconds;
        EXPECT_EQ(Stored(), c.stored) << "at " << c.atSeconds << " s";
    }
}

TEST_F(ButtonTimerTest, StartingAtZeroOrLessEndsAtOnceWithoutStoring) {
    for (int start : {0, -5}) {
        SCOPED_TRACE(start);
        ButtonTimer& timer = MakeTimer();
        // Puts both objects into their counting state first, so the expectations show that Being
        // itself resets them.
        button->SetInteractable(false);
        countdown->SetActive(true);
        timer.Being(start);
        EXPECT_TRUE(button->Interactable());
        EXPECT_FALSE(countdown->ActiveSelf());
        EXPECT_FALSE(timer.IsCounting());
        EXPECT_EQ(Stored(), std::nullopt);
    }
}

TEST_F(ButtonTimerTest, CreationReadsTheStoredRemainingSeconds) {
    struct Case {
        std::optional<int> stored;
        int durationLeft;
    };
    // The cases share one store and nothing removes the key, so the case without a stored value
    // has to come first.
    for (const Case& c : {Case{std::nullopt, -1}, Case{120, 120}, Case{0, 0}}) {
        if (c.stored) {
            store->SetInt(KEY, *c.stored);
        }
        EXPECT_EQ(MakeTimer().DurationLeft(), c.durationLeft);
    }
}

TEST_F(ButtonTimerTest, StartingAgainWhileCountingCountsOnlyTheNewTime) {
    ButtonTimer& timer = MakeTimer();
    timer.Being(10);
    Seconds(3.5);
    timer.Being(5);
    EXPECT_EQ(text->GetText(), "00 : 05");
    Seconds(2.0);
    // A restart at 5 stores 4, and two seconds bring it to 2. A first countdown still running
    // would lower it further.
    EXPECT_EQ(Stored(), 2) << "one second off per second, not two";
    Seconds(3.0);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(Stored(), 0);
}

TEST_F(ButtonTimerTest, WithoutACountdownNameItCountsButStoresNothing) {
    // Installed before MakeTimer, because the warning is logged while the timer is being created.
    gui_test::LogCapture logs;
    ButtonTimer& timer = MakeTimer("");
    EXPECT_EQ(logs.Count("ButtonTimer on 'AdButton' has no countdownName, so its countdown is "
                         "not stored",
                         LogLevel::Warning),
              1);
    EXPECT_EQ(timer.DurationLeft(), -1);
    timer.Being(3);
    Seconds(3.5);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(store->HasKey(""));
}

}  // namespace
