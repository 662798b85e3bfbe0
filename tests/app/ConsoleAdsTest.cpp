/*
 * Plays the real game through its console and checks ads, remote ad settings and analytics events
 * against the state it reports. A test makes a temporary folder, starts a ConsoleSession on a save
 * inside it, waits for a known state, then presses buttons and advances game time by set amounts
 * before it reads the state, widgets, log or analytics file. Network and remote-configuration
 * files have to be written before the session that is given their paths. Tests of stored settings
 * run several sessions on one save, one ending before the next begins.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"

// The ad service on the real game through the console, headless: rewarded buttons, the play
// screen's interstitials, the app-open ad on coming back, remote ad settings and the analytics
// file every event ends in.
namespace {

using Json = nlohmann::ordered_json;

// The macro has to be a string literal, since the path is joined to it by the compiler.
const std::string SHIPPED_NETWORK = CORNERMART_SOURCE_DIR "/content/ads/TestAdNetwork.json";
constexpr const char* BUFF_BUTTON = "PlayGUI/BuffPlayerSpeedButton";
constexpr const char* COINS_BUTTON = "PlayGUI/AdsToCoinsButton";
constexpr const char* AD_CLOSE_BUTTON = "TestAd/Panel/CloseButton";
constexpr const char* INTER_COUNTDOWN = "PlayGUI/InterAdsWaiter/Countdown/Label";
constexpr const char* INTER_LOAD_FAILED = "Interstitial house-interstitial failed to load";
// The shipped network's rewarded video, and when its close button shows.
constexpr double REWARDED_SECONDS = 15.0;
constexpr double REWARDED_CLOSE_SECONDS = 5.0;

// The shipped network's settings with `change` made, written into the test's folder.
std::string NetworkVariant(const prefs_test::TemporaryDirectory& folder,
                           const std::function<void(Json&)>& change) {
    // Parsing into ordered_json keeps the keys in the order of the shipped file, so the variant
    // differs from it just by what `change` does.
    Json settings = Json::parse(std::ifstream(SHIPPED_NETWORK));
    change(settings);
    const std::filesystem::path file = folder / "ad-network.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a game is given its path.
    std::ofstream(file) << settings.dump(2);
    return file.string();
}

// Headless on the given network, with a remote configuration of the test's own (a file that
// is missing is a failed fetch), so that no developer's own file leaks in.
std::vector<std::string> AdArguments(const std::string& network,
                                     const std::filesystem::path& remoteConfig) {
    return {"--headless", "--ad-network", network, "--remote-config", remoteConfig.string()};
}

Json Widgets(ConsoleSession& console) {
    return console.Ok({{"cmd", "screen"}})["screen"]["widgets"];
}

// Matches the full path, and gives nullopt when the widget is not on the screen; tests use that to
// ask whether a label is shown at all.
std::optional<Json> WidgetAt(const Json& widgets, const std::string& path) {
    for (const Json& widget : widgets) {
        if (widget["path"] == path) {
            return widget;
        }
    }
    return std::nullopt;
}

// A plain prefix test on the path. Callers end the prefix with a slash, so "TestAd/" does not
// match a sibling whose name merely begins with TestAd.
bool AnyWidgetUnder(const Json& widgets, const std::string& prefix) {
    for (const Json& widget : widgets) {
        if (widget["path"].get<std::string>().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa". The messages counted here cannot overlap themselves, so for them it is the plain
// number of times they were logged.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Needs a state whose "ads" is already filled in, which the waits below make sure of; "showing" is
// null while no full-screen ad is up.
bool Covered(const Json& state) {
    return !state["ads"]["showing"].is_null();
}

// Past the splash's app-open ad and the fetch, with a rewarded video loaded: the mart as a
// player first gets to use the ad buttons.
Json WaitForRewardedReady(ConsoleSession& console) {
    return console.WaitUntil(
        [](const Json& state) {
            // "ads" can still be null early in a run, so that is tested before its members are
            // looked at. A failed fetch has to count as complete here as well, because most
            // callers name a remote file that does not exist.
            const Json& ads = state["ads"];
            return !ads.is_null() && ads["fetchComplete"] == true && ads["showing"].is_null() &&
                   ads["ready"]["rewarded"] == true;
        },
        30.0, "the first app-open ad has closed, the fetch is done and a rewarded video is ready");
}

// A missing file gives an empty list, which is how a test sees that nothing has been sent yet. A
// line that is not complete JSON makes the parse throw and fails the test.
std::vector<Json> AnalyticsLines(const std::filesystem::path& saveDir) {
    std::vector<Json> lines;
    std::ifstream file(saveDir / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// One way of pressing a rewarded button, and whether the speed boost has to be running afterwards.
struct RewardedCase {
    const char* button;
    bool closedEarly;
    bool boostRuns;
};

TEST(ConsoleAds, ARewardedAdCoversTheGameAndPaysOnlyWhenWatchedToTheEnd) {
    const std::vector<RewardedCase> cases = {
        {BUFF_BUTTON, false, true},
        {BUFF_BUTTON, true, false},
        {COINS_BUTTON, true, false},
    };
    for (const RewardedCase& sample : cases) {
        SCOPED_TRACE(std::string(sample.button) + (sample.closedEarly ? " closed early" : ""));
        prefs_test::TemporaryDirectory folder;
        ConsoleSession console(folder / "save",
                               AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
        // Taken before the press, as the amount an ad closed early must leave unchanged.
        const int coins = WaitForRewardedReady(console)["coin"].get<int>();

        console.Ok({{"cmd", "press"}, {"button", sample.button}});
        // Gives the game a moment to put the ad up before the state is read.
        console.Advance(0.1);
        const Json showing = console.State()["ads"]["showing"];
        ASSERT_FALSE(showing.is_null());
        EXPECT_EQ(showing["format"], "REWARDED");
        EXPECT_EQ(showing["placement"], "active buff");
        EXPECT_TRUE(AnyWidgetUnder(Widgets(console), "TestAd/Panel/"));
        // Send and not Ok, because this command is expected to be refused: the shop button lies
        // under the ad.
        const Json covered = console.Send({{"cmd", "press"}, {"button", "PlayGUI/ShopButton"}});
        EXPECT_EQ(covered["ok"], false) << "the ad covers the play screen: " << covered.dump();

        if (sample.closedEarly) {
            // At 5.5 s the close button has been showing for half a second, and the video still
            // has more than 9 s to run, so this press really does cut it short.
            console.Advance(REWARDED_CLOSE_SECONDS + 0.5);
            console.Ok({{"cmd", "press"}, {"button", AD_CLOSE_BUTTON}});
            console.Advance(0.5);
        } else {
            // The video is let run past its 15 s without a press; the extra second leaves room for
            // it to close and for the reward to be given.
            console.Advance(REWARDED_SECONDS + 1.0);
        }
        const Json state = console.State();
        EXPECT_FALSE(Covered(state));
        EXPECT_EQ(state["boosts"]["playerSpeed"], sample.boostRuns);
        const Json widgets = Widgets(console);
        EXPECT_FALSE(AnyWidgetUnder(widgets, "TestAd/"));
        // The countdown label exists just while the boost runs, so its presence has to agree with
        // the boost state above.
        const auto countdown = WidgetAt(widgets, std::string(BUFF_BUTTON) + "/Countdown/Text");
        EXPECT_EQ(countdown.has_value(), sample.boostRuns);
        if (countdown) {
            // The prefix takes 4:50 to 4:59, so the test does not depend on the exact frame in
            // which the boost began.
            EXPECT_TRUE((*countdown)["text"].get<std::string>().starts_with("04 : 5"))
                << countdown->dump();
        }
        if (sample.closedEarly) {
            EXPECT_EQ(state["coin"], coins) << "an ad closed early pays nothing";
        }
    }
}

TEST(ConsoleAds, ARewardedAdThatFailsToDisplayGrantsNothingAndTheButtonWorksAgain) {
    for (const char* button : {BUFF_BUTTON, COINS_BUTTON}) {
        SCOPED_TRACE(button);
        prefs_test::TemporaryDirectory folder;
        // A chance of 1 makes the failure certain, so the test does not hang on a random draw.
        const std::string network = NetworkVariant(
            folder, [](Json& settings) { settings["rewarded"]["displayFailureChance"] = 1; });
        ConsoleSession console(folder / "save",
                               AdArguments(network, folder / "no-remote-config.json"));
        const int coins = WaitForRewardedReady(console)["coin"].get<int>();
        // The second press shows that the first failure left the button usable and the ad service
        // able to load another video.
        for (int press = 0; press < 2; ++press) {
            console.Ok({{"cmd", "press"}, {"button", button}});
            console.Advance(0.5);
            const Json state = console.State();
            EXPECT_FALSE(Covered(state)) << state["ads"].dump();
            EXPECT_EQ(state["boosts"]["playerSpeed"], false);
            EXPECT_EQ(state["coin"], coins);
            const Json widgets = Widgets(console);
            EXPECT_FALSE(AnyWidgetUnder(widgets, "TestAd/"));
            const auto pressed = WidgetAt(widgets, button);
            ASSERT_TRUE(pressed.has_value());
            EXPECT_EQ((*pressed)["button"]["interactable"], true);
            // Without this wait the second press could come before a video is ready and would not
            // test a display failure.
            WaitForRewardedReady(console);  // the ad that failed loads again
        }
        // One message for each of the two presses; more would mean that a failure was reported or
        // tried twice.
        EXPECT_EQ(Occurrences(console.Process().Log(), "Rewarded ad failed to display"), 2u);
    }
}

// The game seconds the play screen's next interstitial countdown first shows, its ad shows
// and the ad closes, watched to its end.
struct InterstitialTimes {
    double countdown = -1.0;
    double shown = -1.0;
    double closed = -1.0;
};

// Polls until an ad has been seen and is gone again, so it has to be called while none is showing.
// `until` is a point in game time, not a length. Nothing presses the close button here, so the ad
// runs its full length.
InterstitialTimes NextInterstitial(ConsoleSession& console, double until) {
    // Each time is read up to this much late, which is why callers compare them with some
    // tolerance.
    constexpr double STEP = 0.25;
    InterstitialTimes times;
    for (;;) {
        const Json state = console.State();
        const double now = state["time"].get<double>();
        const Json& showing = state["ads"]["showing"];
        // The test for a negative value keeps the first sighting; later looks at the same
        // countdown do not move it.
        if (times.countdown < 0.0 && WidgetAt(Widgets(console), INTER_COUNTDOWN)) {
            times.countdown = now;
        }
        if (times.shown < 0.0 && !showing.is_null()) {
            EXPECT_EQ(showing["format"], "INTER");
            EXPECT_EQ(showing["placement"], "show_full");
            times.shown = now;
        }
        // Asking for an earlier sighting keeps the quiet time before the ad from being taken for
        // its close.
        if (times.shown >= 0.0 && showing.is_null()) {
            times.closed = now;
            return times;
        }
        // Comes after the close check, so an ad that closes in the last look still counts.
        if (now > until) {
            console.Fail("no interstitial closed by game second " + std::to_string(until));
        }
        console.Advance(STEP);
    }
}

TEST(ConsoleAds, InterstitialsFollowTheirCountdownFromSecond150AndThenKeepTheirDelay) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save",
                           AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
    // Gets the splash's app-open ad out of the way; NextInterstitial would otherwise take it for
    // the interstitial and fail on its format.
    WaitForRewardedReady(console);

    const InterstitialTimes first = NextInterstitial(console, 200.0);
    EXPECT_GE(first.countdown, 150.0) << "no countdown in the first 150 game seconds";
    // One second between the waiter's looks and up to 0.25 s between the polls add up to 1.25 s,
    // which fits within the 1.5 s allowed.
    EXPECT_LE(first.countdown, 151.5) << "the waiter looks once a second";
    // Both times are rounded up to a poll, so their difference can be off by nearly 0.25 s either
    // way.
    EXPECT_NEAR(first.shown - first.countdown, 2.0, 0.3) << "the countdown runs 2 s";
    EXPECT_EQ(console.State()["ads"]["numShowInter"], 1);

    const InterstitialTimes second = NextInterstitial(console, first.closed + 200.0);
    // The delay is measured from the close of the first ad. If that closes at second 170, the next
    // countdown has to show between 310 and 311.5, and the limit given above is 370.
    EXPECT_GE(second.countdown, first.closed + 140.0);
    EXPECT_LE(second.countdown, first.closed + 141.5);
    EXPECT_NEAR(second.shown - second.countdown, 2.0, 0.3);
    EXPECT_EQ(console.State()["ads"]["numShowInter"], 2);
}

// Each failure of the interstitial's load waits twice as long as the last before the next
// try, up to a minute and four seconds.
TEST(ConsoleAds, FailedInterstitialLoadsAreRetriedAfterDoublingWaits) {
    prefs_test::TemporaryDirectory folder;
    // Loads that fail at once and for certain leave the retry wait as the whole gap between two
    // failures.
    const std::string network = NetworkVariant(folder, [](Json& settings) {
        settings["interstitial"]["loadFailureChance"] = 1;
        settings["interstitial"]["loadSeconds"] = 0;
    });
    ConsoleSession console(folder / "save", AdArguments(network, folder / "no-remote-config.json"));
    constexpr double STEP = 0.1;
    // Doubles from 2 to 64 and then stays there; the second 64 is what shows the cap. Together the
    // waits come to 190 s, well within the 300 s limit below.
    const std::vector<double> expectedWaits = {2, 4, 8, 16, 32, 64, 64};
    std::vector<double> failures;
    // Seven waits need eight failures to lie between, so the loop goes on until there is one more
    // failure than waits.
    while (failures.size() <= expectedWaits.size()) {
        const std::size_t seen = Occurrences(console.Process().Log(), INTER_LOAD_FAILED);
        const double now = console.State()["time"].get<double>();
        if (seen > failures.size()) {
            // The shortest wait is 2 s and a step is 0.1 s, so two new messages in one look would
            // mean that a retry did not wait.
            ASSERT_EQ(seen, failures.size() + 1) << "one failure at a time, at game second " << now;
            failures.push_back(now);
        }
        if (now > 300.0) {
            console.Fail("only " + std::to_string(failures.size()) +
                         " load failures by second 300");
        }
        console.Advance(STEP);
    }
    for (std::size_t i = 0; i < expectedWaits.size(); ++i) {
        // A failure is noticed up to one step late, so a gap can be off by about 0.1 s; the extra
        // 0.02 s is a small margin on top.
        EXPECT_NEAR(failures[i + 1] - failures[i], expectedWaits[i], STEP + 0.02)
            << "wait after failure " << i + 1;
    }
}

// The type is tested first because "showing" is null while no ad is up.
bool AppOpenShowing(const Json& state) {
    return state["ads"]["showing"].is_object() && state["ads"]["showing"]["format"] == "APPOPEN";
}

// A full-screen ad pauses the application while it covers, so its own close is a return to
// the game as well as the end of a `pause`.
TEST(ConsoleAds, ComingBackToTheGameShowsAnAppOpenAdOnlyWhenItIsDue) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save",
                           AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
    WaitForRewardedReady(console);
    // The short advance after the pause gives a return-ad time to appear before the state is read.
    const auto pauseAndLook = [&console](double seconds) {
        console.Ok({{"cmd", "pause"}, {"seconds", seconds}});
        console.Advance(0.1);
        return console.State();
    };

    // Readiness is asserted ahead of the looks, so that an ad that has not loaded cannot be
    // mistaken for one that is not due.
    ASSERT_EQ(console.State()["ads"]["ready"]["appOpen"], true);
    EXPECT_TRUE(AppOpenShowing(pauseAndLook(10.0))) << "ten seconds away bring an app-open ad";
    console.Advance(2.0);
    // The return-ad has to be closed by hand, or it would still cover the game at the next look.
    console.Ok({{"cmd", "press"}, {"button", AD_CLOSE_BUTTON}});
    console.Advance(0.1);
    EXPECT_FALSE(Covered(console.State()));
    EXPECT_FALSE(Covered(pauseAndLook(1.0))) << "3 s after the last return-ad nothing shows";

    // That return-ad set the leave-app flag; the first return more than 5 s after it only
    // clears the flag.
    console.Advance(3.0);
    // Counting from when the return-ad was seen, 2 + 0.1 + 1 + 0.1 + 3 make 6.2 s, so the next
    // return falls beyond the 5 s. With an ad ready as well, the flag is what is left to hold it
    // back.
    ASSERT_EQ(console.State()["ads"]["ready"]["appOpen"], true);
    EXPECT_FALSE(Covered(pauseAndLook(1.0))) << "the flag of the return-ad is cleared";

    // A rewarded video sets the flag again: its close, the first return after it, shows
    // nothing though an app-open ad is ready and due; the next return shows one.
    console.Ok({{"cmd", "press"}, {"button", BUFF_BUTTON}});
    console.Advance(REWARDED_CLOSE_SECONDS + 0.5);
    console.Ok({{"cmd", "press"}, {"button", AD_CLOSE_BUTTON}});
    console.Advance(0.5);
    const Json afterVideo = console.State();
    // Without a ready ad the next check would pass for the wrong reason.
    ASSERT_EQ(afterVideo["ads"]["ready"]["appOpen"], true);
    EXPECT_FALSE(Covered(afterVideo)) << afterVideo["ads"].dump();
    EXPECT_TRUE(AppOpenShowing(pauseAndLook(10.0)));
}

TEST(ConsoleAds, TheThirdInterstitialIsReportedOnce) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save",
                           AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
    // Waits for a fourth interstitial and not just the third, so that a second report of the
    // milestone would have had its chance to appear.
    const Json state = console.WaitUntil(
        [](const Json& now) { return !now["ads"].is_null() && now["ads"]["numShowInter"] == 4; },
        900.0, "four interstitials closed", 1.0);
    EXPECT_EQ(state["ads"]["numInterShowed"], 3) << "the count stops at the milestone";
    std::size_t milestones = 0;
    for (const Json& line : AnalyticsLines(folder / "save")) {
        // The count and the value are checked together: one event in the whole file, and it
        // carries 3.
        if (line["event"] == "impdau_inter_passed") {
            ++milestones;
            EXPECT_EQ(line["parameters"]["ImpdauPassed"], 3);
        }
    }
    EXPECT_EQ(milestones, 1u);
}

// Ad settings as remote configuration sends them: the shipped ad units, interstitials at most
// every `secondsBetweenInterstitials`.
Json RemoteAdsSetting(int secondsBetweenInterstitials) {
    // In a braced list whose elements are all pairs starting with a string, the JSON library
    // builds an object and not an array.
    return {{"IsUseApplovin", true},
            {"SDK_KEY_APPLOVIN", "remote-key"},
            {"BANNER_ID_APPLOVIN", "house-banner"},
            {"FULL_ID_APPLOVIN", "house-interstitial"},
            {"REWARD_ID_APPLOVIN", "house-rewarded"},
            {"AOA_ID_APPLOVIN", "house-app-open"},
            {"IsUseAppOpenAd", true},
            {"TimeBetweenShowFull", secondsBetweenInterstitials}};
}

// Puts the setting under the one key the game reads it from. The value may be of any JSON type,
// which the broken cases use, and a later call replaces the file of an earlier one.
std::filesystem::path WriteRemoteConfig(const prefs_test::TemporaryDirectory& folder,
                                        const Json& adsSetting) {
    const std::filesystem::path file = folder / "remote-config.json";
    std::ofstream(file) << Json{{"test_android", adsSetting}}.dump();
    return file;
}

Json StoredAdsSetting(ConsoleSession& console) {
    // The preference holds the settings as JSON text inside a string, so the reply's value is
    // parsed a second time.
    return Json::parse(
        console.Ok({{"cmd", "prefs"}, {"get", "AdsSetting"}})["value"].get<std::string>());
}

// Waits for the fetch alone, whether or not an ad is showing, unlike WaitForRewardedReady.
Json WaitForFetch(ConsoleSession& console) {
    return console.WaitUntil(
        [](const Json& state) {
            return !state["ads"].is_null() && state["ads"]["fetchComplete"] == true;
        },
        30.0, "the remote configuration has fetched");
}

// Interstitials at most every 600 s, against 20 in the shipped settings.
constexpr int REMOTE_SECONDS_BETWEEN = 600;

// A run on the test's save that fetches ad settings with REMOTE_SECONDS_BETWEEN and quits;
// the settings it stored.
Json FetchIntoSave(const prefs_test::TemporaryDirectory& folder) {
    // A local session, so the game has quit by the time this returns and the caller can start
    // another one on the same save. The stored settings are read before that.
    ConsoleSession console(
        folder / "save",
        AdArguments(SHIPPED_NETWORK,
                    WriteRemoteConfig(folder, RemoteAdsSetting(REMOTE_SECONDS_BETWEEN))));
    WaitForFetch(console);
    return StoredAdsSetting(console);
}

// Interstitials 600 s apart, fetched in one run and stored, pace the next run that fetches
// nothing: the second interstitial does not come 140 s after the first, as by default.
TEST(ConsoleRemoteConfig, FetchedAdSettingsPaceTheInterstitialsOfTheNextRun) {
    prefs_test::TemporaryDirectory folder;
    EXPECT_EQ(FetchIntoSave(folder)["TimeBetweenShowFull"], REMOTE_SECONDS_BETWEEN);
    ConsoleSession console(folder / "save",
                           AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
    WaitForRewardedReady(console);
    // This run's fetch fails, so the value can have come from nowhere but the save.
    EXPECT_EQ(StoredAdsSetting(console)["TimeBetweenShowFull"], REMOTE_SECONDS_BETWEEN);
    const InterstitialTimes first = NextInterstitial(console, 200.0);
    // The limit lies 30 s beyond the expected moment, so an ad that comes late is still measured
    // and fails on its time.
    const InterstitialTimes second =
        NextInterstitial(console, first.shown + REMOTE_SECONDS_BETWEEN + 30.0);
    // Here the gap counts from when the first ad was shown, not from its close. If it was shown at
    // second 153, the countdown has to show between 752.5 and 754.5; the half second below allows
    // for `shown` being read late.
    EXPECT_GE(second.countdown, first.shown + REMOTE_SECONDS_BETWEEN - 0.5);
    EXPECT_LE(second.countdown, first.shown + REMOTE_SECONDS_BETWEEN + 1.5);
}

// A value to send as the ad settings, and the text that the refusal has to contain.
struct BrokenRemoteValue {
    Json value;
    const char* fault;
};

// A remote value the game cannot use is refused with one line naming the key and the fault;
// the settings stored before, from an earlier fetch, stay.
TEST(ConsoleRemoteConfig, ABrokenRemoteAdSettingLeavesTheStoredOneWithOneMessage) {
    prefs_test::TemporaryDirectory folder;
    FetchIntoSave(folder);
    // One case for each kind of fault: text that is not JSON, a word where a number belongs, a
    // number out of range and a fraction.
    const std::vector<BrokenRemoteValue> broken = {
        {"not json", "not valid JSON"},
        {{{"TimeBetweenShowFull", "soon"}}, "TimeBetweenShowFull: expected an integer"},
        {{{"TimeBetweenShowFull", -5}}, "TimeBetweenShowFull: -5 is outside"},
        {{{"MaxClickFull", 1.5}}, "MaxClickFull"},
    };
    for (const BrokenRemoteValue& sample : broken) {
        SCOPED_TRACE(sample.value.dump());
        // The sessions share one save, so a broken value that got through would also spoil the
        // comparison in the cases after it.
        ConsoleSession console(
            folder / "save", AdArguments(SHIPPED_NETWORK, WriteRemoteConfig(folder, sample.value)));
        WaitForFetch(console);
        console.Advance(0.5);
        // Compares the whole object, so a value taken over in part would be noticed as well.
        EXPECT_EQ(StoredAdsSetting(console), RemoteAdsSetting(REMOTE_SECONDS_BETWEEN));
        const std::string log = console.Process().Log();
        EXPECT_EQ(Occurrences(log, "'test_android' is refused"), 1u) << log;
        const std::size_t refusal = log.find("'test_android' is refused");
        const std::size_t lineEnd = log.find('\n', refusal);
        // Looks just from the refusal to the end of its line, so a mention of the key elsewhere in
        // the log does not count.
        EXPECT_NE(log.substr(refusal, lineEnd - refusal).find(sample.fault), std::string::npos)
            << log.substr(refusal, lineEnd - refusal);
    }
}

struct ExpectedEvent {
    const char* event;
    const char* adFormat;  // for an impression, else null
};

// Events of the splash and the first seconds wait in one queue until the fetch completes and
// then reach the analytics file in the order they were logged.
TEST(ConsoleAnalytics, EventsLoggedBeforeTheFetchReachTheFileAfterItInOrder) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save",
                           AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
    // Like WaitForRewardedReady but without the fetch, since the test needs the moment before it
    // is done.
    const Json beforeFetch = console.WaitUntil(
        [](const Json& state) {
            return !state["ads"].is_null() && state["ads"]["showing"].is_null() &&
                   state["ads"]["ready"]["rewarded"] == true;
        },
        30.0, "the first app-open ad has closed and a rewarded video is ready");
    // Had the fetch already finished, the events would not have waited and the rest of the test
    // would show nothing.
    ASSERT_EQ(beforeFetch["ads"]["fetchComplete"], false);
    // Adds two events to those of the splash: the button's own and, once the video shows, its
    // impression.
    console.Ok({{"cmd", "press"}, {"button", BUFF_BUTTON}});
    console.Advance(0.1);
    EXPECT_TRUE(AnalyticsLines(folder / "save").empty()) << "nothing is sent before the fetch";

    WaitForFetch(console);
    console.Advance(0.1);
    const std::vector<Json> lines = AnalyticsLines(folder / "save");
    const std::vector<ExpectedEvent> expected = {
        {"ad_impression", "BANNER"},
        {"ad_impression", "APPOPEN"},
        {"show_rewarded_ads", nullptr},
        {"ad_impression", "REWARDED"},
    };
    // More events may follow the four, so this is a lower bound; it also keeps the indexing below
    // within the list.
    ASSERT_GE(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], expected[i].event) << lines[i].dump();
        if (expected[i].adFormat) {
            EXPECT_EQ(lines[i]["parameters"]["ad_format"], expected[i].adFormat) << lines[i].dump();
        }
    }
    // Index 2 is the button press in the list above; its parameters have to be these two and no
    // others.
    EXPECT_EQ(lines[2]["parameters"], Json({{"has_ads", "True"}, {"placement", "active buff"}}));

    const std::vector<std::string> impressionParameters = {
        "ad_platform", "ad_source", "ad_unit_name", "currency",
        "value",       "placement", "country_code", "ad_format"};
    for (const Json& line : lines) {
        if (line["event"] != "ad_impression") {
            continue;
        }
        std::vector<std::string> names;
        for (const auto& [name, value] : line["parameters"].items()) {
            names.push_back(name);
        }
        // The names were collected in file order, which ordered_json keeps, so this checks their
        // order as well as the set. It covers every impression in the file, not just the three
        // expected above.
        EXPECT_EQ(names, impressionParameters) << line.dump();
    }
}

// Output of a shell command and whether it ended well.
std::optional<std::string> CommandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    // fread gives 0 at the end of the output. A short read is still appended in full, because the
    // count and not the buffer size is used.
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    // pclose returns the command's status, so any exit code but 0 drops the output and gives
    // nullopt.
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

TEST(ConsoleAnalytics, JqReadsEveryLineOfTheAnalyticsFile) {
    // The redirection leaves the output empty, but an optional holding an empty string still tests
    // as true, so this asks about the exit code alone.
    if (!CommandOutput("command -v jq >/dev/null 2>&1")) {
        GTEST_SKIP() << "jq is not installed (scripts/install-deps.sh installs it), so the "
                        "analytics file was not read with jq";
    }
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save",
                           AdArguments(SHIPPED_NETWORK, folder / "no-remote-config.json"));
    WaitForFetch(console);
    console.Advance(0.5);
    const std::vector<Json> lines = AnalyticsLines(folder / "save");
    ASSERT_FALSE(lines.empty());
    const auto read =
        CommandOutput("jq -c . '" + (folder / "save" / "analytics.jsonl").string() + "' 2>&1");
    ASSERT_TRUE(read.has_value()) << "jq refused the file";
    std::istringstream jqLines(*read);
    std::size_t count = 0;
    for (std::string line; std::getline(jqLines, line); ++count) {
        // Stops before the index runs past the list if jq prints more lines than were read; the
        // count after the loop catches fewer.
        ASSERT_LT(count, lines.size());
        EXPECT_EQ(Json::parse(line), lines[count]);
    }
    EXPECT_EQ(count, lines.size());
}

}  // namespace
