/*
 * Starts the game on map 1, drives it by console commands and checks the JSON snapshots and stored
 * prefs it answers with. One test plays a first sale from a fresh save, with MartSales following
 * this mart's own layout. The other uses two sessions on one save: the first writes the zones as
 * bought and quits, the second starts from what was stored and is watched until staff, van and car
 * are at work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

// The second mart on the real game, started with `--map 1`: its own first sale, its counters
// kept apart from the first mart's, and its staff, van and car at work once it is built.
namespace {

using Json = ConsoleSession::Json;

// Passed to MartSales so that its buying, fetching and selling steps go to this mart's objects.
constexpr MartLayout SECOND_MART{"Buy Zones/Apple Shelf Zone", "Machines/Apple Tree/Output",
                                 "Shelves/Apple Shelf Area/Apple Shelf/Pile",
                                 "Checkout/Cashier Desk", "Checkout/Cashier Desk/Money"};
constexpr int APPLE = 11;
constexpr int MILK = 4;
constexpr int FIRST_ZONE_PRICE = 10;
constexpr int CARS_COME_AT = 2000;  // coins spent in the mart

class ConsoleSecondMart : public FreshSaveTest {
protected:
    std::vector<std::string> secondMart = {"--headless", "--seed", "1", "--map", "1"};

    // Null when nothing is stored under the key, which the sale test uses to show that the first
    // mart's counters were never written.
    static Json Prefs(ConsoleSession& game, const std::string& key) {
        return game.Ok({{"cmd", "prefs"}, {"get", key}})["value"];
    }
    static void SetInt(ConsoleSession& game, const std::string& key, int value) {
        game.Ok({{"cmd", "prefs"}, {"set", key}, {"int", value}});
    }
};

TEST_F(ConsoleSecondMart, AFreshSecondMartSellsItsApplesAndCountsTheMoneyToItself) {
    ConsoleSession game(save, secondMart);
    const Json start = game.WaitForMart();
    ASSERT_EQ(start["scene"], "Map 1");
    EXPECT_EQ(start["map"], 1);
    int shownZones = 0;
    for (const Json& zone : start["zones"]) {
        // A bool adds 0 or 1, so this counts the active zones; the list holds the hidden ones too.
        shownZones += zone["active"].get<bool>();
    }
    EXPECT_EQ(shownZones, 1) << "only the first zone shows on a fresh save";

    MartSales mart(game, SECOND_MART);
    mart.BuyFirstZone();
    EXPECT_EQ(game.State()["coin"], start["coin"].get<int>() - FIRST_ZONE_PRICE);
    mart.FetchBread();
    EXPECT_EQ(MartSales::Pile(game.State(), SECOND_MART.shelf)["product"], APPLE);
    const int paid = mart.Sell();
    EXPECT_GT(paid, 0);

    const Json after = game.State();
    EXPECT_EQ(after["mapCoinUsed"], FIRST_ZONE_PRICE);
    EXPECT_EQ(Prefs(game, "MAP_COIN_USED1"), FIRST_ZONE_PRICE);
    // At least, not exactly: the counter may hold earnings beyond what this one sale returned.
    EXPECT_GE(Prefs(game, "MAP_COIN_EARNED1").get<int>(), paid);
    EXPECT_TRUE(Prefs(game, "MAP_COIN_USED0").is_null()) << "nothing was spent in the first mart";
    EXPECT_TRUE(Prefs(game, "MAP_COIN_EARNED0").is_null());
    // Compared with the number of zones listed, not with the single zone bought here.
    EXPECT_EQ(Prefs(game, "TOTAL_MAP_PROGRESS1"), static_cast<int>(after["zones"].size()));
}

// Every zone bought and enough spent for cars: the hired staff work, the van fills its milk pile
// and a car parks at the spot.
TEST_F(ConsoleSecondMart, ABuiltSecondMartRunsItsStaffItsVanAndItsCars) {
    {
        ConsoleSession first(save, secondMart);
        const Json start = first.WaitForMart();
        for (const Json& zone : start["zones"]) {
            const std::string id = zone["id"];
            // Both keys are written for a zone: the unlocked flag and a remaining price of 0, so
            // that nothing is left to pay.
            SetInt(first, "IS_ULOCK_BUY_ZONE" + id, 1);
            SetInt(first, "BUY_ZONE_REMAINNING_PRICE_COUNT" + id, 0);
        }
        // Set by hand because the zones above were marked as bought without spending coins.
        SetInt(first, "MAP_COIN_USED1", CARS_COME_AT);
        first.Ok({{"cmd", "quit"}});
    }
    ConsoleSession game(save, secondMart);
    const Json built = game.WaitForMart();
    EXPECT_EQ(built["desks"].size(), 3u);
    ASSERT_EQ(built["vans"].size(), 1u);
    const std::string vanPile = built["vans"][0]["pile"];

    const Json working = game.WaitUntil(
        [&](const Json& state) {
            // Recounted for every snapshot, so both workers must be carrying in the same state
            // that shows milk and a parked car.
            int carrying = 0;
            for (const Json& bot : state["staff"]) {
                carrying += bot["kind"] == "worker" && bot["carrying"].get<int>() > 0;
            }
            const Json& car = state["cars"][0];
            return carrying == 2 && state["vans"][0]["count"].get<int>() > 0 &&
                   car["state"] == "present";
        },
        120.0, "two workers carrying goods, milk on the van's pile and a car parked", 1.0);
    int cashiers = 0;
    for (const Json& bot : working["staff"]) {
        cashiers += bot["kind"] == "cashier";
    }
    EXPECT_EQ(cashiers, 2);
    for (const Json& pile : working["piles"]) {
        if (pile["id"] == vanPile) {
            EXPECT_EQ(pile["product"], MILK);
        }
    }
}

}  // namespace
