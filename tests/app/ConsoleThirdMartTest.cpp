#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

// The third mart on the real game, from a fresh save: the chickens of its pen stroll inside
// the fence, the player catches them off their pile and sells them, and the money it spends
// and earns counts for this mart alone.
namespace {

using Json = ConsoleSession::Json;

constexpr int LIVE_CHICKEN = 21;  // the live chicken's product id
constexpr int CORN = 22;
constexpr const char* CORN_STAND_ZONE = "Buy Zones/Corn Stand Zone";
constexpr const char* PEN_ZONE = "Buy Zones/Chicken Pen Zone";
constexpr const char* COOP_ZONE = "Buy Zones/Chicken Coop Zone";
constexpr const char* CHICKEN_PILE = "Machines/Hatchery Area/Hatchery/OutputContainer";
constexpr const char* COOP_SHELF = "Shelves/Chicken Coop Area/Chicken Coop/Pile";
constexpr const char* CORN_PILE = "Machines/Corn Field/Output";
constexpr const char* CORN_STAND = "Shelves/Corn Stand Area/Corn Stand/Pile";

// The fenced pen in the back right corner, on the floor plan (x, z).
constexpr float PEN_MIN_X = 4.8f;
constexpr float PEN_MAX_X = 12.0f;
constexpr float PEN_MIN_Z = 10.5f;
constexpr float PEN_MAX_Z = 18.0f;

bool InPen(const Json& position) {
    const float x = position[0];
    const float z = position[2];
    return x > PEN_MIN_X && x < PEN_MAX_X && z > PEN_MIN_Z && z < PEN_MAX_Z;
}

std::vector<Json> Roaming(const Json& state) {
    std::vector<Json> roaming;
    for (const Json& chicken : state["chickens"]) {
        if (chicken["roaming"] == true) {
            roaming.push_back(chicken);
        }
    }
    return roaming;
}

// A counter the save does not hold yet counts 0.
int Counter(ConsoleSession& game, const std::string& key) {
    const Json value = game.Ok({{"cmd", "prefs"}, {"get", key}})["value"];
    return value.is_null() ? 0 : value.get<int>();
}

class ConsoleThirdMart : public FreshSaveTest {
protected:
    ConsoleSession game{save, {"--headless", "--seed", "1", "--map", "2"}};
    MartSales mart{game};

    void Buy(const char* zone) {
        mart.Walk(zone);
        game.WaitUntil([&](const Json& s) { return MartSales::Zone(s, zone)["bought"] == true; },
                       10.0, std::string("the zone ") + zone + " is paid");
    }
    // Fills the player's arms at `from` and puts it all down at `to`.
    void Carry(const char* from, const char* to, int product) {
        mart.Walk(from);
        game.WaitUntil(
            [&](const Json& s) {
                const Json& stack = s["player"]["stack"];
                return stack.size() == 3 && stack[0] == product;
            },
            30.0, std::string("three goods picked up at ") + from);
        mart.Walk(to);
        game.WaitUntil([](const Json& s) { return s["player"]["stack"].empty(); }, 5.0,
                       std::string("the goods are put down at ") + to);
    }
};

TEST_F(ConsoleThirdMart, ChickensRoamTheirPenAreCaughtAndSoldOnTheThirdMartsCounters) {
    const Json start = game.WaitForMart();
    ASSERT_EQ(start["scene"], "Map 2");
    EXPECT_TRUE(start["chickens"].empty()) << "no chicken before the pen is bought";
    EXPECT_EQ(MartSales::Zone(start, CORN_STAND_ZONE)["price"], 40);
    game.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 200}});
    Buy(CORN_STAND_ZONE);
    Buy(PEN_ZONE);

    // Three roaming chickens, sampled over half a minute: they move, and never leave the pen.
    Json first = game.WaitUntil([](const Json& s) { return Roaming(s).size() >= 3; }, 30.0,
                                "three chickens on the pen's pile");
    const std::vector<Json> before = Roaming(first);
    float moved = 0.0f;
    for (int sample = 0; sample < 30; ++sample) {
        game.Advance(1.0);
        const std::vector<Json> now = Roaming(game.State());
        ASSERT_GE(now.size(), before.size()) << "nobody takes chickens yet";
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_TRUE(InPen(now[i]["position"])) << now[i].dump();
            const float dx =
                now[i]["position"][0].get<float>() - before[i]["position"][0].get<float>();
            const float dz =
                now[i]["position"][2].get<float>() - before[i]["position"][2].get<float>();
            moved = std::max(moved, dx * dx + dz * dz);
        }
    }
    EXPECT_GT(moved, 0.25f) << "the chickens stroll about";

    // Caught, they leave the pile into the player's arms and stop at carrying size.
    const int onPile = MartSales::Pile(game.State(), CHICKEN_PILE)["count"];
    mart.Walk(CHICKEN_PILE);
    const Json caught =
        game.WaitUntil([](const Json& s) { return s["player"]["stack"].size() == 3; }, 20.0,
                       "three chickens in the player's arms");
    EXPECT_EQ(caught["player"]["stack"], Json::array({LIVE_CHICKEN, LIVE_CHICKEN, LIVE_CHICKEN}));
    EXPECT_LT(MartSales::Pile(caught, CHICKEN_PILE)["count"].get<int>(), onPile + 3);
    game.Advance(1.0);
    const Json carrying = game.State();
    int carried = 0;
    for (const Json& chicken : carrying["chickens"]) {
        if (chicken["roaming"] == false) {
            ++carried;
            EXPECT_FLOAT_EQ(chicken["scale"].get<float>(), 0.6f);
        }
    }
    EXPECT_EQ(carried, 3) << carrying["chickens"].dump();

    // The chickens go on the coop's shelf, corn on its stand, and a customer pays for them.
    Buy(COOP_ZONE);
    mart.Walk(COOP_SHELF);
    game.WaitUntil([](const Json& s) { return s["player"]["stack"].empty(); }, 5.0,
                   "the chickens are on the coop's shelf");
    Carry(CORN_PILE, CORN_STAND, CORN);
    const int earnedBefore = Counter(game, "MAP_COIN_EARNED2");
    game.WaitUntil([](const Json& s) { return MartSales::CustomersIn(s, "QueingState") > 0; }, 90.0,
                   "a customer queues with its goods", 1.0);
    mart.Walk(MartSales::DESK);
    game.WaitUntil([](const Json& s) { return MartSales::CustomersIn(s, "GoHomeState") > 0; }, 30.0,
                   "the served customer walks home");
    mart.Walk(MartSales::MONEY);
    game.WaitUntil([](const Json& s) { return MartSales::Desk(s)["money"] == 0; }, 10.0,
                   "every bill picked up");

    EXPECT_GT(Counter(game, "MAP_COIN_EARNED2"), earnedBefore);
    EXPECT_EQ(Counter(game, "MAP_COIN_USED2"), 40 + 60 + 80);
    EXPECT_EQ(Counter(game, "MAP_COIN_USED0"), 0);
    EXPECT_EQ(Counter(game, "MAP_COIN_EARNED0"), 0);
}

}  // namespace
