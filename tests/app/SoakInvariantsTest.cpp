/*
 * Tests that SoakInvariants reports books that disagree and stays silent while they agree. The
 * BREAKAGES table damages a freshly loaded first mart from inside, and each row states the
 * invariant and the text the report must contain. A second test moves coins by ordinary game calls
 * and expects no break. The last one tampers with a save through the console and then runs the
 * game as a child process with --check-invariants, reading its exit code and output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SoakInvariants.h"
#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "data/ListHatData.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/StackCollector.h"
#include "player/Player.h"
#include "progression/MartIncomItemUI.h"
#include "stations/StoreShelf.h"
#include "support/ChildProcess.h"
#include "support/ConsoleSession.h"
#include "support/FirstMart.h"
#include "support/FreshSaveTest.h"
#include "ui/HatItem.h"
#include "vehicles/ProductRequirement.h"

namespace {

constexpr const char* DESK_MONEY = "Checkout/Cashier Desk/Money";
constexpr const char* BREAD_SHELF = "Shelves/Bread Shelf Area/Bread Shelf";

// One way of breaking the game's books from inside; `apply` returns what the break must say.
struct Breakage {
    const char* what;
    // Must equal the reported invariant exactly, while the text from `apply` need only occur
    // within the reported values.
    const char* invariant;
    std::function<std::string(FirstMart&)> apply;
};

ProductContainer& DeskMoney(FirstMart& mart) {
    return *mart.Object(DESK_MONEY).GetComponent<ProductContainer>();
}

// Spawns a customer who has 1 of the 3 loaves it wants, which is why its bubble reads 1/3. The
// spawn does not enter it in the shelf's count, and one case below relies on that.
CustomerBot& Shopper(FirstMart& mart) {
    ProductData* bread =
        mart.Object(BREAD_SHELF).GetComponent<StoreShelf>()->Container()->ProductData();
    return *mart.The<CustomerManager>().SpawnCustomer(engine::Vector3(0, 0, -10),
                                                      {ProductRequirement{bread, 1, 3}});
}

std::string Quoted(const engine::Component& component) {
    return "'" + component.GetGameObject().Path() + "'";
}

const std::vector<Breakage> BREAKAGES = {
    {"a bill on the desk's pile and in the player's hands too", "pool",
     [](FirstMart& mart) {
         ProductContainer& pile = DeskMoney(mart);
         pile.GenerateObject();
         StackCollector& hands = *mart.The<Player>().Collector();
         // The pile still lists the bill after this, so two holders claim one object.
         hands.Collect(pile.At(0));
         return "is held by " + Quoted(pile) + " and by " + Quoted(hands);
     }},
    {"a bill given back to the pool while it lies on the pile", "pool",
     [](FirstMart& mart) {
         ProductContainer& pile = DeskMoney(mart);
         pile.GenerateObject();
         // Recycles the bill without taking it off the pile, so pool and pile both have it.
         pile.At(0)->Recyle();
         return "is idle in the pool and held by " + Quoted(pile);
     }},
    {"a shopper whose bubble went back to the pool", "bubbles",
     [](FirstMart& mart) {
         CustomerBot& shopper = Shopper(mart);
         shopper.RecyleOrderDisplay();
         return Quoted(shopper) + " is buying and shows no order bubble";
     }},
    {"a shopper whose bubble shows another count", "bubbles",
     [](FirstMart& mart) {
         CustomerBot& shopper = Shopper(mart);
         // Writes straight to the order, so the bubble keeps its old count.
         shopper.Orders().front().CurrentQuantity = 2;
         return Quoted(shopper) + " is buying 2/3 and its bubble reads 1/3";
     }},
    {"a shopper no shelf counts", "shelf demand",
     [](FirstMart& mart) {
         Shopper(mart);
         return "the shelf counts 0 customers, 1 unserved customers want it";
     }},
    {"coins spent on neither a map nor a hat", "coins",
     [](FirstMart&) {
         // The balance falls from 10 to 6 while no map or hat records the spending, so the right
         // side stays at 10.
         DataManager::Ins()->UseCoin(4);
         return "COIN 6 != default 10 + TOTAL_COIN_EARN 0 - MAP_COIN_USED* 0 - hats 0 = 10";
     }},
    {"coins earned to no map and collected from no mart", "earnings",
     [](FirstMart&) {
         // Total earnings rise to 30, yet neither the per-map sum nor the mart income moves.
         DataManager::Ins()->EarnMoney(30);
         return "TOTAL_COIN_EARN 30 != MAP_COIN_EARNED* 0 + mart income 0 = 0";
     }},
};

// Each breakage on a first mart of its own, just loaded: the books hold before it and the
// break names the invariant with the values that disagree.
TEST(SoakInvariants, NameEachBreakWithWhatDisagrees) {
    for (const Breakage& breakage : BREAKAGES) {
        SCOPED_TRACE(breakage.what);
        FirstMart mart;
        SoakInvariants invariants(mart.World());
        // Breaks found before the damage would make the later result meaningless, so each is
        // reported as a failure of its own.
        for (const SoakInvariants::Break& broken : invariants.Check()) {
            ADD_FAILURE() << "before: " << broken.invariant << ": " << broken.values;
        }
        const std::string says = breakage.apply(mart);
        bool named = false;
        std::string found;
        for (const SoakInvariants::Break& broken : invariants.Check()) {
            // Other breaks may turn up beside the expected one; they are gathered in `found` to
            // explain a failure.
            named = named || (broken.invariant == breakage.invariant &&
                              broken.values.find(says) != std::string::npos);
            found += "\n  " + broken.invariant + ": " + broken.values;
        }
        EXPECT_TRUE(named) << "no " << breakage.invariant << " break saying \"" << says
                           << "\"; found:" << found;
    }
}

HatData& HatNamed(const std::string& id) {
    for (HatData* hat : DataManager::Ins()->ListHatData()->Datas()) {
        if (hat->ID() == id) {
            return *hat;
        }
    }
    // The function returns a reference and has no null to give, so an unknown id throws and fails
    // the test with its name.
    throw std::runtime_error("no hat " + id);
}

// Coins that come and go the game's ways keep the books: bills picked up, a zone paid, a hat
// bought in the shop, a mart's income collected (which no map counts).
TEST(SoakInvariants, HoldWhileCoinsComeAndGoTheGamesWays) {
    FirstMart mart;
    SoakInvariants invariants(mart.World());
    DataManager& data = *DataManager::Ins();
    data.EarnMoneyInMap(600);
    ASSERT_TRUE(data.UseCoinInMap(50));
    auto* hat = mart.World().CreateGameObject("Hat Cell")->AddComponent<HatItem>();
    hat->SetUp(&HatNamed("hat_straw_hat"));
    hat->OnClickButton();
    data.IncreaseCurrentMapProgress(0);
    auto* income = mart.World().CreateGameObject("Income Row")->AddComponent<MartIncomItemUI>();
    income->SetUp(0);
    income->OnClickCollect();
    ASSERT_TRUE(HatNamed("hat_straw_hat").IsUnlocked());
    // Comes to 262: 10 to start with, 600 earned, 50 for the zone, 300 for the hat and 2 of
    // income. Without these two assertions the books could balance simply because a purchase or
    // collection never happened.
    ASSERT_EQ(data.Coin(), 10 + 600 - 50 - 300 + 2);
    for (const SoakInvariants::Break& broken : invariants.Check()) {
        ADD_FAILURE() << broken.invariant << ": " << broken.values;
    }
}

class SoakInvariantsRun : public FreshSaveTest {};

// A balance set by hand is no balance the game paid: the run plays on, names the break once
// with its minute, and ends with exit code 1.
TEST_F(SoakInvariantsRun, ATamperedBalanceIsNamedAndFailsTheRun) {
    {
        // The session must have let go of the save folder before the run below starts, since a
        // second copy on a held folder refuses to play.
        ConsoleSession first(save, headless);
        first.WaitForMart();
        // Sets COIN alone; the totals of earnings and spending do not follow, so the coins
        // equation fails from the first check on.
        first.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 5000}});
        first.Ok({{"cmd", "quit"}});
    }
    const ChildResult run = RunGame({"--headless", "--autoplay", "--seconds", "120", "--seed", "1",
                                     "--save-dir", save.string(), "--check-invariants"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The full 120 seconds must be played even though the break already shows at minute 1.
    EXPECT_NE(run.out.find("\"seconds\":120.0"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("--check-invariants: minute 1: coins: COIN "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(" != default 10 + TOTAL_COIN_EARN "), std::string::npos) << run.err;
    // The inner search finds the first mention and the outer one starts a character later, so
    // finding nothing means there is no second. Both game minutes are broken, yet the break is
    // printed once.
    EXPECT_EQ(run.err.find(": coins: ", run.err.find(": coins: ") + 1), std::string::npos)
        << "named once: " << run.err;
    // The earnings equation does not contain COIN, so it must still hold.
    EXPECT_EQ(run.err.find("earnings"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("2 of 2 game minutes broke an invariant"), std::string::npos) << run.err;
}

}  // namespace
