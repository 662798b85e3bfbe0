#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

// The first mart's supply van on the real game: bought at its zone, it drives in, fills its
// empty pile with 8 oranges and drives off again.
namespace {

using Json = ConsoleSession::Json;

constexpr const char* VAN_ZONE = "Buy Zones/Orange Van Zone";
constexpr int ORANGE = 5;  // the orange's product id

class ConsoleVans : public FreshSaveTest {};

TEST_F(ConsoleVans, ABoughtVanFillsItsEmptyPileWithEightOrangesAndDrivesOff) {
    StoreProgress({"Bread Shelf Zone", "Orange Tree Zone", "Juice Press Zone"}, "Orange Van Zone",
                  200);
    ConsoleSession game(save, headless);
    MartSales mart(game);
    const Json before = game.WaitForMart();
    EXPECT_TRUE(before["vans"].empty()) << "no van before its zone is bought";
    EXPECT_EQ(MartSales::Zone(before, VAN_ZONE)["price"], 200);

    mart.Walk(VAN_ZONE);
    // The zone lies in front of the pile: the player standing on it takes nothing from it.
    game.WaitUntil([](const Json& s) { return !s["vans"].empty(); }, 5.0, "the van is bought",
                   0.05);

    std::set<std::string> seen;
    const Json done = game.WaitUntil(
        [&](const Json& s) {
            const std::string state = s["vans"][0]["state"];
            seen.insert(state);
            return seen.contains("filling") && state == "away";
        },
        10.0, "the van has filled its pile and driven off", 0.05);
    EXPECT_TRUE(seen.contains("arriving"));
    EXPECT_TRUE(seen.contains("leaving"));
    EXPECT_EQ(done["coin"], 0);
    const Json& van = done["vans"][0];
    EXPECT_EQ(van["count"], 8);
    bool pileListed = false;
    for (const Json& pile : done["piles"]) {
        if (pile["id"] == van["pile"]) {
            pileListed = true;
            EXPECT_EQ(pile["product"], ORANGE);
            EXPECT_EQ(pile["count"], 8);
            EXPECT_EQ(pile["capacity"], 8);
        }
    }
    EXPECT_TRUE(pileListed) << van.dump();

    game.Advance(30);
    EXPECT_EQ(game.State()["vans"][0]["state"], "away") << "a full pile holds the van back";
}

}  // namespace
