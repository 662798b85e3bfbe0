/*
 * Holds named keys down through the console and checks how the player walks and stops, and which
 * key lists are refused. Keys stay held from one command to the next, so game time has to be
 * advanced between pressing and letting go for the player to move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ConsoleSession.h"

namespace {

using Json = nlohmann::ordered_json;

// Distance over the ground: index 1, the height, is left out, so [0,5,0] and [3,0,4] are 5 apart.
double FlatDistance(const Json& a, const Json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

// A desktop player walks by the keys in the mart, with the joystick on the screen untouched.
class ConsoleKeys : public ::testing::Test {
protected:
    void SetUp() override { console.WaitForMart(); }

    Json Position() { return console.State()["player"]["position"]; }
    // Sets the whole list of held keys; an empty one lets them all go.
    void Hold(const Json& keys) { console.Ok({{"cmd", "keys"}, {"hold", keys}}); }

    prefs_test::TemporaryDirectory folder;
    ConsoleSession console{folder / "save", {"--headless"}};
};

// Walking by keys shows the running pose; it stops within a twentieth of a second of letting
// go, standing; a short tap moves a step.
TEST_F(ConsoleKeys, KeysWalkInTheRunningPoseAndStopWhenLetGo) {
    const Json start = Position();
    Hold(Json::array({"W"}));
    console.Advance(0.5);
    const Json walking = console.State()["player"];
    EXPECT_EQ(walking["pose"], "Run");
    EXPECT_GT(FlatDistance(walking["position"], start), 2.0) << "the player walked on W";

    Hold(Json::array());
    // Three frames at 60 a second are the twentieth of a second in which the pose must be back to
    // Idle.
    console.Ok({{"cmd", "advance"}, {"frames", 3}});
    const Json stopped = console.State()["player"];
    EXPECT_EQ(stopped["pose"], "Idle");
    console.Advance(1.0);
    EXPECT_LT(FlatDistance(Position(), stopped["position"]), 1e-3)
        << "the player slid on after the keys were let go";

    const Json beforeTap = Position();
    Hold(Json::array({"D"}));
    console.Ok({{"cmd", "advance"}, {"frames", 6}});
    Hold(Json::array());
    console.Advance(1.0);
    const double tap = FlatDistance(Position(), beforeTap);
    EXPECT_GT(tap, 0.0);
    EXPECT_LT(tap, 0.5) << "a tenth of a second on a key";
}

TEST_F(ConsoleKeys, AKeyNameThatIsNoKeyIsAnError) {
    // A name that does not exist, a bare text instead of a list, and a number in the list.
    for (const Json& hold : {Json::array({"Q1"}), Json("W"), Json::array({1})}) {
        const Json answer = console.Send({{"cmd", "keys"}, {"hold", hold}});
        EXPECT_EQ(answer["ok"], false) << hold.dump();
    }
    const Json unknown = console.Send({{"cmd", "keys"}, {"hold", Json::array({"Q1"})}});
    EXPECT_NE(unknown["error"].get<std::string>().find("no key named \"Q1\""), std::string::npos)
        << unknown.dump();
}

}  // namespace
