#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"
#include "support/MartSales.h"

namespace {

using Json = ConsoleSession::Json;

const std::vector<std::string> HEADLESS = {"--headless", "--seed", "2"};
constexpr int BILLS = 100000;

// Every buying customer shows a bubble of its own; nobody else's bubble is the same object.
void ExpectOwnBubbles(const Json& state) {
    std::map<long long, int> holders;
    for (const Json& customer : state["customers"]) {
        const Json& bubble = customer["bubble"];
        if (customer["state"] == "BuyingState") {
            EXPECT_TRUE(bubble.is_number()) << "a buying customer without a bubble at "
                                            << state["time"] << ": " << customer.dump();
        }
        if (bubble.is_number() && ++holders[bubble.get<long long>()] == 2) {
            ADD_FAILURE() << "two customers share bubble " << bubble << " at " << state["time"]
                          << ": " << state["customers"].dump();
        }
    }
}

// Customers queue (giving their bubble back), new ones come in and get it from the pool, the
// queued ones are served and go home: over several sales the bubbles stay one per shopper.
TEST(ConsoleBubbles, EveryBuyingCustomerShowsABubbleOfItsOwnWhileTheMartSells) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", HEADLESS);
    MartSales mart(console);
    console.WaitForMart();
    mart.BuyFirstZone();
    // States in which a shopper came in while another had given its bubble back: the moment a
    // bubble is lent again.
    int lentAgain = 0;
    for (int sale = 0; sale < 4; ++sale) {
        SCOPED_TRACE(sale);
        mart.Sell();
        for (int step = 0; step < 40; ++step) {
            console.Advance(0.25);
            const Json state = console.State();
            ExpectOwnBubbles(state);
            lentAgain += MartSales::CustomersIn(state, "BuyingState") > 0 &&
                         MartSales::CustomersIn(state, "BuyingState") <
                             static_cast<int>(state["customers"].size());
        }
    }
    EXPECT_GT(lentAgain, 0) << "the run never had shoppers beside a customer without a bubble";
}

TEST(ConsoleBadges, AShelfBadgeSaysWhatTheShelfHoldsOfWhatItTakes) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", HEADLESS);
    MartSales mart(console);
    console.WaitForMart();
    mart.BuyFirstZone();
    const Json bought = console.State();
    EXPECT_EQ(MartSales::Pile(bought, MartSales::BREAD_SHELF)["badge"], "0/6");
    EXPECT_EQ(MartSales::Pile(bought, MartSales::OVEN_PILE)["badge"], nullptr)
        << "an output tray takes nothing";
    mart.FetchBread();
    const Json stocked = console.State();
    const Json& shelf = MartSales::Pile(stocked, MartSales::BREAD_SHELF);
    EXPECT_EQ(shelf["badge"], std::to_string(shelf["count"].get<int>()) + "/6");
    EXPECT_GT(shelf["count"], 0);
}

// Counts a later session finds in the save: a money pile of a hundred thousand bills (what
// cashier bots pile up while nobody picks them up), an oven tray above what it takes. The next
// start draws a few of them and counts them all.
TEST(ConsolePiles, StoredCountsComeBackWholeHoweverLargeAndTheBillsArePickedUpFromTheTop) {
    prefs_test::TemporaryDirectory folder;
    const std::filesystem::path save = folder / "save";
    {
        ConsoleSession console(save, HEADLESS);
        const Json state = console.WaitForMart();
        for (const auto& [path, count] :
             {std::pair<std::string, int>{MartSales::MONEY, BILLS}, {MartSales::OVEN_PILE, 9}}) {
            const std::string id = MartSales::Pile(state, path)["id"];
            console.Ok({{"cmd", "prefs"}, {"set", "STACK_COUNT_" + id}, {"int", count}});
        }
        console.Ok({{"cmd", "quit"}});
        ASSERT_EQ(console.Process().Wait(), 0);
    }
    ConsoleSession console(save, HEADLESS);
    MartSales mart(console);
    const Json state = console.WaitForMart();
    const Json& money = MartSales::Pile(state, MartSales::MONEY);
    EXPECT_EQ(money["count"], BILLS);
    EXPECT_LE(money["drawn"], 200);
    EXPECT_EQ(MartSales::Desk(state)["money"], BILLS);
    EXPECT_EQ(MartSales::Pile(state, MartSales::OVEN_PILE)["count"], 9);
    EXPECT_EQ(MartSales::Pile(state, MartSales::OVEN_PILE)["drawn"], 6);

    const int coins = state["coin"];
    mart.Walk(MartSales::MONEY);
    console.Advance(1.0);
    const Json picked = console.State();
    const int taken = BILLS - MartSales::Desk(picked)["money"].get<int>();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(picked["coin"].get<int>() - coins, taken) << "one coin a bill";
    EXPECT_EQ(MartSales::Pile(picked, MartSales::MONEY)["drawn"], money["drawn"])
        << "the held bills go first";
}

}  // namespace
