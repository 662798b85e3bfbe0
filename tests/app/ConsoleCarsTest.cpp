/*
 * Drives a headless game through ConsoleSession's JSON commands and checks the drive-up spot in
 * the state it reports. The spot is opened by writing prefs; a car then moves through the states
 * waiting, arriving, present, leaving and back to waiting. A test either plays on from a fresh
 * save or uses StartWith, which stores a car in one session and loads it in a second. Both
 * sessions must use the same save folder, and a coin balance read before the payout serves as the
 * baseline for what follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"

// The first mart's drive-up spot on the real game: cars come once enough was spent, take
// ordered goods from the player, pay ten times their value and are saved across restarts.
namespace {

using Json = ConsoleSession::Json;

constexpr const char* SPOT = "Drive-Up/Car Spot";
constexpr const char* OVEN_PILE = "Machines/Bread Oven/Output";
constexpr const char* AWAY = "Customer Manager/Home";
// Product ids as they appear in an order's "product" and at the end of the IS_UNLOCK_PRODUCT keys.
// The JSON strings passed to StoreCar spell them out as 1 and 4, so a change here has to be made
// there too.
constexpr int BREAD = 1;
constexpr int JUICE = 2;
constexpr int EGGS = 3;
constexpr int MILK = 4;
constexpr int ORANGE = 5;
constexpr int SPOT_OPENS_AT = 450;  // coins spent in the mart
constexpr const char* COLLECT = "GUIController/PhoneOrderGUI/Panel/CollectButton";
constexpr const char* MULTIPLE_COLLECT = "GUIController/PhoneOrderGUI/Panel/MultipleCollectButton";
const std::string SHIPPED_NETWORK = CORNERMART_SOURCE_DIR "/content/ads/TestAdNetwork.json";
constexpr double REWARDED_SECONDS = 15.0;

class ConsoleCars : public FreshSaveTest {
protected:
    // The entry exists even with no car at the spot: its state is then "waiting". Returns a copy,
    // so the result stays usable after the state it came from is gone.
    static Json CarOf(const Json& state) { return state["cars"].at(0); }

    // A first start that stores what `prepare` writes (the spot opened by coins spent) and is
    // then killed, so that no quit-time save of the spot writes over it; then the mart started
    // again on that save: stored cars are restored as the game starts.
    ConsoleSession& StartWith(
        const std::function<void(ConsoleSession&, const std::string&)>& prepare,
        const std::vector<std::string>& arguments) {
        {
            // The enclosing braces end this session before Restart opens the same save.
            ConsoleSession first(save, arguments);
            // Car prefs are keyed by the spot's id, which is only known once the mart reports it,
            // so `prepare` receives it from here.
            const std::string id = CarOf(first.WaitForMart())["id"];
            SetInt(first, "MAP_COIN_USED0", SPOT_OPENS_AT);
            prepare(first, id);
        }
        return Restart(arguments);
    }
    ConsoleSession& Restart(const std::vector<std::string>& arguments) {
        // The old session must be gone before a new one starts on the same save. The returned
        // reference points into `console`, so one taken before a further Restart no longer stands
        // for the earlier session.
        console.reset();
        console.emplace(save, arguments);
        console->WaitForMart();
        return *console;
    }
    static void SetInt(ConsoleSession& game, const std::string& key, int value) {
        game.Ok({{"cmd", "prefs"}, {"set", key}, {"int", value}});
    }
    // `lines` is a raw JSON array pasted in unescaped, giving {"Requirements":[...]}; `staying` is
    // the waiting time left in seconds. Both keys have to be written for the same id.
    static void StoreCar(ConsoleSession& game, const std::string& id, const std::string& lines,
                         double staying) {
        game.Ok({{"cmd", "prefs"},
                 {"set", "REQUIREMENTS" + id},
                 {"string", R"({"Requirements":)" + lines + "}"}});
        game.Ok({{"cmd", "prefs"}, {"set", "CAR_STAYING_TIME_REMAINING" + id}, {"float", staying}});
    }
    // Returns the first state seen in which the car matches, so callers can check coins at that
    // moment. A coarse `step` shortens long waits but must stay below the length of the state
    // looked for, or it can be stepped over.
    static Json WaitForCar(ConsoleSession& game, const std::string& carState, double seconds,
                           double step = 1.0 / 60) {
        return game.WaitUntil([&](const Json& state) { return CarOf(state)["state"] == carState; },
                              seconds, "a car " + carState, step);
    }
    // A walk that falls short still gets an Ok answer, so the arrival flag is checked here;
    // otherwise a test would go on from the wrong place.
    static void Walk(ConsoleSession& game, const std::string& to) {
        const Json answer = game.Ok({{"cmd", "walk"}, {"to", to}, {"timeout", 30}});
        if (answer["arrived"] != true) {
            game.Fail("the player did not reach " + to + ": " + answer.dump());
        }
    }
    static int Handed(const Json& car) {
        int handed = 0;
        for (const Json& line : car["orders"]) {
            handed += line["current"].get<int>();
        }
        return handed;
    }

    // Empty until Restart fills it, which lets a test begin with a local session of its own.
    std::optional<ConsoleSession> console;
};

// A copy of the shipped content in which bread costs 5 and milk 8, the prices of the worked
// examples.
std::filesystem::path ContentPricedFiveAndEight(const std::filesystem::path& folder) {
    const std::filesystem::path content = folder / "content";
    // Prices are edited in a copy so that the source tree stays untouched. The copy fails if its
    // files already exist, so call this once per folder.
    std::filesystem::copy(CORNERMART_SOURCE_DIR "/content", content,
                          std::filesystem::copy_options::recursive);
    for (const auto& [file, price] : std::map<std::string, int>{{"bread", 5}, {"milk", 8}}) {
        const std::filesystem::path path = content / "assets/products" / (file + ".json");
        // The input stream is a temporary that closes at the end of this statement, before the
        // same path is opened for writing and truncated.
        Json product = Json::parse(std::ifstream(path));
        product["Price"] = price;
        std::ofstream(path) << product.dump(2);
    }
    return content;
}

TEST_F(ConsoleCars, ACarWhoseTimeRunsOutPaysTenTimesWhatItWasHandedOnceAndDrivesOff) {
    std::vector<std::string> arguments = headless;
    arguments.insert(arguments.end(),
                     {std::string("--content"), ContentPricedFiveAndEight(folder.Path()).string()});
    ConsoleSession& game = StartWith(
        [](ConsoleSession& first, const std::string& id) {
            // Milk stands at 1 of 4, so the order is incomplete and the two ways of counting
            // differ: goods handed over give 230, while the full order would give (15 + 32) x 10 =
            // 470.
            StoreCar(first, id,
                     R"([{"Product":1,"CurrentQuantity":3,"TotalQuantity":3},)"
                     R"({"Product":4,"CurrentQuantity":1,"TotalQuantity":4}])",
                     4);
        },
        arguments);
    const Json present = game.State();
    ASSERT_EQ(CarOf(present)["state"], "present");
    EXPECT_EQ(CarOf(present)["load"], 4) << "the goods handed over before the restart";
    const int coins = present["coin"];

    const Json leaving = WaitForCar(game, "leaving", 6);
    EXPECT_EQ(leaving["coin"], coins + 230) << "(5 x 3 + 8 x 1) x 10";
    // Compared with the same baseline as before, so a second payment during the drive-out would
    // show.
    const Json gone = WaitForCar(game, "waiting", 5);
    EXPECT_EQ(gone["coin"], coins + 230) << "paid once";
    EXPECT_EQ(CarOf(gone)["load"], 0);
}

TEST_F(ConsoleCars, ACarTakesOnlyTheGoodsItsOrderNeedsAndComesBackAfterARestartWithAllOfIt) {
    ConsoleSession game(save, headless);
    game.WaitForMart();
    SetInt(game, "MAP_COIN_USED0", SPOT_OPENS_AT);
    SetInt(game, "IS_UNLOCK_PRODUCT" + std::to_string(JUICE), 1);  // orders of bread and juice
    const Json arrived = WaitForCar(game, "present", 10);
    const Json order = CarOf(arrived)["orders"];
    // With exactly two lines, bread is at index 1 whenever it is not at 0; the choice of bread
    // line below relies on this.
    ASSERT_EQ(order.size(), 2u);

    Walk(game, OVEN_PILE);
    game.WaitUntil([](const Json& state) { return state["player"]["stack"].size() == 3; }, 30,
                   "three loaves carried");
    Walk(game, SPOT);
    game.Advance(1);
    const Json served = game.State();
    const Json breadLine = CarOf(served)["orders"][order[0]["product"] == BREAD ? 0 : 1];
    EXPECT_EQ(breadLine["current"], 3);
    EXPECT_EQ(served["player"]["stack"], Json::array()) << "the order wanted all three";
    EXPECT_EQ(CarOf(served)["load"], 3);
    EXPECT_TRUE(CarOf(served)["playerAt"].get<bool>());
    EXPECT_EQ(served["screens"], Json::array({"PhoneOrderGUI"})) << "the phone shows the order";

    game.Ok({{"cmd", "key"}, {"key", "Escape"}});  // put the phone away to walk on
    game.Advance(1);
    Walk(game, AWAY);
    // A two-line order starts with 180 s, so reaching 100 takes about 80 s, well inside the limit
    // of 200.
    const Json waited = game.WaitUntil(
        [](const Json& state) { return CarOf(state)["staying"].get<double>() <= 100; }, 200,
        "100 s of waiting left", 0.5);
    const Json before = CarOf(waited);
    game.Ok({{"cmd", "quit"}});

    ConsoleSession& restarted = Restart(headless);
    const Json back = CarOf(restarted.State());
    EXPECT_EQ(back["state"], "present");
    EXPECT_EQ(back["orders"], before["orders"]);
    EXPECT_EQ(back["load"], 3);
    EXPECT_NEAR(back["staying"].get<double>(), 100, 4) << "the loading screen takes a moment";
    const Json screen = restarted.Ok({{"cmd", "screen"}})["screen"];
    bool carButton = false;
    for (const Json& widget : screen["widgets"]) {
        carButton = carButton || widget["path"] == "PlayGUI/CarButton/StayingTime";
        if (widget["path"] == "PlayGUI/CarButton/StayingTime") {
            // With 96 to 104 s left the button reads between 01:36 and 01:44, so the minutes are
            // fixed while the seconds may vary.
            EXPECT_EQ(widget["text"].get<std::string>().substr(0, 3), "01:") << widget.dump();
        }
    }
    EXPECT_TRUE(carButton) << "the car button counts the restored car down";
}

// Collected on the phone long before its time is up, the car drives off; a quit during the
// drive-out stores no car, so the next start neither brings it back nor pays for it again.
TEST_F(ConsoleCars, AQuitWhileACollectedCarDrivesOffBringsNoCarBackAndPaysNothingTwice) {
    ConsoleSession& game = StartWith(
        [](ConsoleSession& first, const std::string& id) {
            StoreCar(first, id, R"([{"Product":1,"CurrentQuantity":3,"TotalQuantity":3}])", 200);
        },
        headless);
    const int coins = game.State()["coin"];
    Walk(game, SPOT);
    game.Advance(0.5);  // the phone slides in
    game.Ok({{"cmd", "press"}, {"button", COLLECT}});
    // The stored car had 200 s left, so leaving within one second can only come from the button.
    const Json leaving = WaitForCar(game, "leaving", 1);
    EXPECT_EQ(leaving["coin"], coins + 90) << "3 loaves at 3, ten times";
    EXPECT_EQ(CarOf(leaving)["staying"], -1) << "nothing of its waiting time is kept";
    game.Ok({{"cmd", "quit"}});

    ConsoleSession& restarted = Restart(headless);
    restarted.Advance(3);
    const Json after = restarted.State();
    EXPECT_EQ(CarOf(after)["state"], "waiting");
    EXPECT_EQ(CarOf(after)["orders"], Json::array());
    EXPECT_EQ(CarOf(after)["load"], 0);
    // The baseline was read before the quit, so this covers the payment kept across the restart as
    // well as a repeated one.
    EXPECT_EQ(after["coin"], coins + 90);
}

// The tripled reward of a complete order is paid only for a rewarded video watched to its end.
TEST_F(ConsoleCars, ACompleteOrderCollectedAfterAWatchedAdPaysThreeTimes) {
    std::vector<std::string> arguments = {"--headless",
                                          "--seed",
                                          "1",
                                          "--ad-network",
                                          SHIPPED_NETWORK,
                                          "--remote-config",
                                          (folder / "no-remote-config.json").string(),
                                          "--content",
                                          ContentPricedFiveAndEight(folder.Path()).string()};
    ConsoleSession& game = StartWith(
        [](ConsoleSession& first, const std::string& id) {
            // Both lines are complete, worth (15 + 32) x 10 = 470 before tripling. The 300 s
            // outlast the wait for an ad and the video, so the car cannot leave on its own time
            // first.
            StoreCar(first, id,
                     R"([{"Product":1,"CurrentQuantity":3,"TotalQuantity":3},)"
                     R"({"Product":4,"CurrentQuantity":4,"TotalQuantity":4}])",
                     300);
        },
        arguments);
    game.WaitUntil(
        [](const Json& state) {
            return state["ads"]["showing"].is_null() && state["ads"]["ready"]["rewarded"] == true;
        },
        60, "no ad covers the mart and a rewarded video is ready");
    Walk(game, SPOT);
    game.Advance(0.5);
    const Json phone = game.Ok({{"cmd", "screen"}})["screen"]["phoneOrder"];
    ASSERT_FALSE(phone.is_null());
    EXPECT_EQ(phone["reward"], "470");
    EXPECT_TRUE(phone["multipleCollect"].get<bool>());
    // Read before the button is pressed, so that both the wait for the video and the payout are
    // measured from it.
    const int coins = game.State()["coin"];

    game.Ok({{"cmd", "press"}, {"button", MULTIPLE_COLLECT}});
    game.Advance(1);
    const Json watching = game.State();
    ASSERT_FALSE(watching["ads"]["showing"].is_null());
    EXPECT_EQ(watching["ads"]["showing"]["placement"], "phone_call_multiple");
    EXPECT_EQ(CarOf(watching)["state"], "present") << "nothing before the end of the video";

    // One second of the video has already passed, so about 14 s remain of the 17 allowed.
    const Json paid = WaitForCar(game, "leaving", REWARDED_SECONDS + 2, 0.25);
    EXPECT_EQ(paid["coin"], coins + 1410) << "(5 x 3 + 8 x 4) x 10 x 3";
    game.Advance(5);
    EXPECT_EQ(game.State()["coin"], coins + 1410) << "paid once";
}

// With five goods for sale a car orders two to five of them; each waits a minute per line and
// one more from the moment it starts to drive in.
TEST_F(ConsoleCars, EveryCarWaitsAMinutePerOrderLineAndOneMore) {
    ConsoleSession game(save, headless);
    game.WaitForMart();
    SetInt(game, "MAP_COIN_USED0", SPOT_OPENS_AT);
    for (int product : {JUICE, EGGS, MILK, ORANGE}) {
        SetInt(game, "IS_UNLOCK_PRODUCT" + std::to_string(product), 1);
    }
    // Waiting time by number of order lines. A size that comes again replaces the earlier reading,
    // so the last car of each size is the one checked.
    std::map<std::size_t, double> waits;
    // Order sizes vary from car to car, so this goes on until all four sizes, two to five lines,
    // were seen or twelve cars have come.
    for (int car = 0; car < 12 && waits.size() < 4; ++car) {
        // A drive in lasts 1.5 s, and the waiting time counts only once the car has parked.
        const Json arriving = CarOf(WaitForCar(game, "arriving", 400, 0.5));
        const std::size_t lines = arriving["orders"].size();
        waits[lines] = arriving["staying"];
        // Without waiting for the spot to empty, the next round would find the same car still
        // arriving. The limit of 400 s exceeds the longest stay, 360 s.
        WaitForCar(game, "waiting", 400, 2);
    }
    // (lines + 1) x 60 s: two lines give 180, five give 360. A size outside two to five makes the
    // lookup below throw and fails the test.
    const std::map<std::size_t, double> expected{{2, 180}, {3, 240}, {4, 300}, {5, 360}};
    for (const auto& [lines, staying] : waits) {
        EXPECT_NEAR(staying, expected.at(lines), 0.05) << lines << " lines";
    }
    // Twelve cars need not bring all four sizes, so three are enough.
    EXPECT_GE(waits.size(), 3u) << "orders of several sizes came";
}

}  // namespace
