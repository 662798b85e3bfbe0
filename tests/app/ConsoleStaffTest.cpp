#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

namespace {

using Json = ConsoleSession::Json;

constexpr const char* AWAY = "Customer Manager/Home";  // out on the sidewalk
constexpr const char* SHELF_PILES[] = {
    "Shelves/Bread Shelf Area/Bread Shelf/Pile",
    "Shelves/Fruit Stand Area/Fruit Stand/Pile",
    "Shelves/Juice Shelf Area/Juice Shelf/Pile",
};
constexpr float BIN_SLOT_X = 8.3f;  // where workers stand to throw goods into the bin
constexpr float BIN_SLOT_Z = 5.8f;

class ConsoleStaff : public FreshSaveTest {
protected:
    // A save in which `bought` zones are paid and `open` zones show, with `coins` to spend,
    // and the mart started again on it.
    ConsoleSession& StartWith(const std::vector<std::string>& bought, const std::string& open,
                              int coins) {
        StoreProgress(bought, open, coins);
        console.emplace(save, headless);
        console->WaitForMart();
        return *console;
    }

    static const Json* StaffOf(const Json& state, const std::string& kind) {
        for (const Json& member : state["staff"]) {
            if (member["kind"] == kind) {
                return &member;
            }
        }
        return nullptr;
    }

    std::optional<ConsoleSession> console;
};

int ShelfGoods(const Json& state) {
    int goods = 0;
    for (const char* path : SHELF_PILES) {
        goods += MartSales::Pile(state, path)["count"].get<int>();
    }
    return goods;
}

// Hired with the juice shelf, the worker keeps the shelves stocked while the player stands on
// the sidewalk; once they are full and nobody buys, what it holds goes into the bin.
TEST_F(ConsoleStaff, AHiredWorkerStocksTheShelvesAndBinsWhatNoShelfTakesWithThePlayerAway) {
    ConsoleSession& game = StartWith({"Bread Shelf Zone", "Orange Tree Zone", "Fruit Stand Zone",
                                      "Juice Press Zone", "Juice Shelf Zone"},
                                     "Worker 1 Zone", 100);
    MartSales mart(game);
    EXPECT_EQ(StaffOf(game.State(), "worker"), nullptr) << "nobody works before the hire";
    mart.Walk("Buy Zones/Worker 1 Zone");
    const Json hired = game.WaitUntil([](const Json& s) { return StaffOf(s, "worker") != nullptr; },
                                      5.0, "the worker is hired");
    EXPECT_EQ(hired["coin"], 0);
    EXPECT_EQ(ShelfGoods(hired), 0);
    mart.Walk(AWAY);
    const Json startPosition = game.State()["player"]["position"];

    int mostShelved = 0;
    int binned = 0;
    Json before = game.State();
    for (double waited = 0; waited < 120; waited += 0.5) {
        game.Advance(0.5);
        const Json now = game.State();
        mostShelved = std::max(mostShelved, ShelfGoods(now));
        const Json& was = *StaffOf(before, "worker");
        const Json& is = *StaffOf(now, "worker");
        const int dropped = was["carrying"].get<int>() - is["carrying"].get<int>();
        const float fromBin = std::hypot(is["position"][0].get<float>() - BIN_SLOT_X,
                                         is["position"][2].get<float>() - BIN_SLOT_Z);
        if (was["state"] == "RecylingState" && dropped > 0 && fromBin < 1.5f) {
            binned += dropped;
        }
        before = now;
    }
    EXPECT_GE(mostShelved, 6) << "shelf piles rise with the worker's deliveries";
    EXPECT_GT(binned, 0) << "goods no shelf takes go into the bin";
    EXPECT_EQ(before["player"]["position"], startPosition) << "the player stood still";
}

// The cashier hired at the first desk serves the customers while the player is out on the
// sidewalk: the desk counts a cashier, and the payments land on its money pile.
TEST_F(ConsoleStaff, AHiredCashierServesCustomersWithThePlayerAway) {
    ConsoleSession& game = StartWith({"Bread Shelf Zone"}, "Cashier Zone", 150);
    MartSales mart(game);
    mart.Walk("Buy Zones/Cashier Zone");
    game.WaitUntil([](const Json& s) { return StaffOf(s, "cashier") != nullptr; }, 5.0,
                   "the cashier is hired");
    mart.FetchBread();
    mart.Walk(AWAY);
    const int billsBefore = MartSales::Desk(game.State())["money"];

    const Json served =
        game.WaitUntil([&](const Json& s) { return MartSales::Desk(s)["money"] > billsBefore; },
                       90.0, "a payment on the desk's money pile");
    const Json& desk = MartSales::Desk(served);
    EXPECT_TRUE(desk["cashier"].get<bool>());
    EXPECT_FALSE(desk["playerAtTill"].get<bool>());
    EXPECT_EQ((*StaffOf(served, "cashier"))["state"], "CashingState");
    EXPECT_GT(MartSales::CustomersIn(served, "GoHomeState"), 0);
}

}  // namespace
