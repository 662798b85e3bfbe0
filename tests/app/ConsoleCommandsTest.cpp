/*
 * Drives the real game as a child process with JSON commands, one a line, and checks its JSON
 * answers. The first three tests pipe in a whole script and read the collected output once the
 * game has ended; the last two hold a live session, so they can look at the save or the state
 * between commands. The table of exchanges is one long conversation: the world a command meets is
 * what the rows above it left, so their order matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/AdsWithoutFill.h"
#include "support/ChildProcess.h"
#include "support/ConsoleSession.h"
#include "support/MartSales.h"

namespace {

using Json = nlohmann::ordered_json;

// One line sent to the console and what its answer must say. The line is a std::string because one
// row carries a NUL byte in its middle, where a C string would end.
struct Exchange {
    std::string line;
    // Empty: the command must succeed; otherwise a part of the error it must answer.
    std::string error;
};

// Builds the oversized lines. With 63 brackets inside the command's own object the nesting is 64,
// the deepest the reader lets through, so that row fails only for its unknown field; 50000
// brackets go far beyond.
std::string Repeated(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// A state command with extra members m0, m1 and so on: a count of 2 gives
// {"cmd":"state","m0":0,"m1":0}. The member cmd counts too, so 1000 extras make 1001 and stay
// under the limit of 1024; the command itself then names the first stranger, m0. With 20000 the
// reader stops the line before that.
std::string ManyMembers(std::size_t count) {
    std::string line = R"({"cmd":"state")";
    for (std::size_t i = 0; i < count; ++i) {
        line += ",\"m" + std::to_string(i) + "\":0";
    }
    return line + "}";
}

// Every line gets an answer naming what was wrong, and the console goes on: the first group
// before anything has loaded (no player, no screens, no joystick), the rest in the mart.
const std::vector<Exchange> EXCHANGES = {
    {R"({"cmd":"state"})", ""},
    {R"({"cmd":"walk","to":"Buy Zones/Bread Shelf Zone"})", "walk: there is no player yet"},
    {R"({"cmd":"press","button":"PlayGUI/ShopButton"})",
     "no object at path \"PlayGUI/ShopButton\""},
    {R"({"cmd":"gui","name":"ShopGUI","open":true})", "gui: the screens are not there yet"},
    {R"({"cmd":"stick","x":0.5,"y":0})", "stick: there is no joystick on the screen"},
    {R"({"cmd":"screen"})", ""},
    {"not json", "bad JSON at line 1, column 2"},
    {"[1,2]", "a command is a JSON object"},
    {R"({"cmd":"a","cmd":"b"})", "the member \"cmd\" is given twice"},
    {R"({"id":4})", "missing \"cmd\""},
    {R"({"cmd":5})", "\"cmd\" must be a text, not 5"},
    {R"({"cmd":"fly"})", "unknown command \"fly\""},
    // Well-formed lines the reader must bound: numbers beyond a double's range, nesting that
    // would overflow the stack, members that would take minutes, a line of megabytes.
    {R"({"cmd":"state","id":1e400})", "column 21: number overflow parsing '1e400'"},
    {R"({"cmd":"advance","seconds":-1e400})", "number overflow parsing '-1e400'"},
    {R"({"cmd":"stick","x":1e400,"y":0})", "number overflow"},
    {R"({"cmd":"state","x":)" + Repeated("[", 50000) + Repeated("]", 50000) + "}",
     "nesting deeper than 64"},
    {ManyMembers(20000), "more than 1024 members in one object"},
    {R"({"cmd":"state","x":")" + Repeated("a", 1100000) + R"("})", "line longer than 1 MB"},
    {std::string(R"({"cmd":"state")") + '\0' + "}", "NUL byte at column 15"},
    {R"({"cmd":"state","x":)" + Repeated("[", 63) + Repeated("]", 63) + "}",
     "state: unknown field \"x\""},
    {ManyMembers(1000), "unknown field \"m0\""},
    {R"({"cmd":"advance"})", "advance: give either \"frames\" or \"seconds\""},
    {R"({"cmd":"advance","frames":1,"seconds":1})", "give either \"frames\" or \"seconds\""},
    {R"({"cmd":"advance","frames":-1})", "\"frames\" must be an integer from 0 to 5184000, not -1"},
    {R"({"cmd":"advance","frames":1.5})", "\"frames\" must be an integer"},
    {R"({"cmd":"advance","frames":18446744073709551615})", "\"frames\" must be an integer"},
    {R"({"cmd":"advance","seconds":1e300})", "\"seconds\" must be a number from 0.0 to 86400.0"},
    {R"({"cmd":"advance","frame":5})", "advance: unknown field \"frame\""},
    {R"({"cmd":"stick","x":2,"y":0})", "\"x\" must be a number from -1.0 to 1.0, not 2"},
    {R"({"cmd":"prefs","set":"K","int":"x"})", "\"int\" must be an integer"},
    {R"({"cmd":"prefs","set":"K","int":1,"float":2})", "one of \"int\", \"float\" or \"string\""},
    {R"({"cmd":"prefs","get":"K","set":"K"})", "give one of \"get\""},
    {R"({"cmd":"screenshot","file":"frame.png"})", "there is no window to draw"},
    {R"({"cmd":"advance","seconds":3})", ""},
    {R"({"cmd":"walk","to":"Nowhere/At All"})", "walk: no object at path \"Nowhere/At All\""},
    {R"({"cmd":"walk","to":"0123456789abcdef0123456789abcdef"})",
     "no object with unique id 0123456789abcdef0123456789abcdef"},
    {R"({"cmd":"walk","to":"Buy Zones/Orange Tree Zone"})", "is hidden (inactive)"},
    {R"({"cmd":"walk","to":"Player","timeout":-1})", "\"timeout\" must be a number from 0.0"},
    {R"({"cmd":"press","button":"Player"})", "\"Player\" is not a button"},
    {R"({"cmd":"press","button":"PlayGUI/CarButton"})",
     "button \"PlayGUI/CarButton\" is not visible"},
    {R"({"cmd":"gui","name":"NoSuchGUI","open":true})", "no screen named \"NoSuchGUI\""},
    {R"({"cmd":"gui","name":"PlayGUI","open":true})", "\"PlayGUI\" is the play screen"},
    {R"({"cmd":"gui","name":"ShopGUI","open":"yes"})", "\"open\" must be true or false"},
    // A person's tap on the shop button opens the shop, which then covers the play screen.
    {R"({"cmd":"press","button":"PlayGUI/ShopButton"})", ""},
    {R"({"cmd":"walk","to":"Buy Zones/Bread Shelf Zone"})", "the joystick is covered by"},
    {R"({"cmd":"press","button":"PlayGUI/ShopButton"})", "is covered by"},
    {R"({"cmd":"gui","name":"ShopGUI","open":false})", ""},
    {R"({"cmd":"advance","seconds":1})", ""},
    {R"({"cmd":"walk","to":"Buy Zones/Bread Shelf Zone"})", ""},
};

// Sends the whole table in one go, then walks it again beside the output. The two are matched by
// order alone, so a single missing or surplus answer would shift all rows after it.
TEST(ConsoleCommands, EveryBadLineGetsAnErrorNamingTheFaultAndTheConsoleGoesOn) {
    prefs_test::TemporaryDirectory folder;
    std::string input;
    for (const Exchange& exchange : EXCHANGES) {
        // The second newline makes a blank line after each command; were it answered, the later
        // answers would sit beside the wrong commands.
        input += exchange.line + "\n\n";  // blank lines get no answer
    }
    const ChildResult run = RunGame({"--headless", "--console", "--save-dir",
                                     folder.Path().string(), "--ad-network", AdsWithoutFill()},
                                    input);
    EXPECT_EQ(run.exitCode, 0) << "the end of the input quits";
    std::istringstream answers(run.out);
    for (const Exchange& exchange : EXCHANGES) {
        std::string line;
        ASSERT_TRUE(std::getline(answers, line)) << "no answer to " << exchange.line << run.err;
        const Json answer = Json::parse(line);
        // An empty error marks a row that must succeed. Only ok is checked, not arrival, so the
        // walk in the last row may be cut short by the end of the input and still pass.
        if (exchange.error.empty()) {
            EXPECT_EQ(answer["ok"], true) << exchange.line << " -> " << line;
        } else {
            EXPECT_EQ(answer["ok"], false) << exchange.line << " -> " << line;
            // The expected text may stand anywhere in the message, so a row names just the part
            // that matters. An answer without an error member reads as an empty text here and
            // fails the check instead of throwing.
            EXPECT_NE(answer.value("error", "").find(exchange.error), std::string::npos)
                << exchange.line << " -> " << line;
        }
    }
    // After the last row the output must be used up; a leftover line would be an answer to a blank
    // line or a second answer to some command.
    std::string extra;
    EXPECT_FALSE(std::getline(answers, extra)) << "one answer a command: " << extra;
}

// The id comes back as the JSON value it was sent as, here a string and an array. The second
// command is unknown, which shows that an error answer carries the id too.
TEST(ConsoleCommands, AnswersEchoTheCommandsId) {
    prefs_test::TemporaryDirectory folder;
    const ChildResult run =
        RunGame({"--headless", "--console", "--save-dir", folder.Path().string()},
                "{\"cmd\":\"help\",\"id\":\"first\"}\n{\"cmd\":\"fly\",\"id\":[2]}\n");
    std::istringstream answers(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(answers, line));
    EXPECT_EQ(Json::parse(line)["id"], "first");
    ASSERT_TRUE(std::getline(answers, line));
    EXPECT_EQ(Json::parse(line)["id"], Json::array({2}));
}

// A piped script ends its input at once: the commands before its last still run whole, and the
// last, with nothing after it, stops within a frame or two of starting and answers.
TEST(ConsoleCommands, AtTheEndOfAPipedScriptOnlyTheLastCommandIsCutShort) {
    prefs_test::TemporaryDirectory folder;
    const ChildResult run =
        RunGame({"--headless", "--console", "--save-dir", folder.Path().string()},
                "{\"cmd\":\"advance\",\"frames\":30}\n{\"cmd\":\"advance\",\"frames\":30}\n");
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream answers(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(answers, line)) << run.err;
    EXPECT_EQ(Json::parse(line)["frames"], 30) << line;
    ASSERT_TRUE(std::getline(answers, line)) << run.err;
    // Any count below 30 will do, since the exact frame at which the end of the input is noticed
    // is not fixed.
    EXPECT_LT(Json::parse(line)["frames"], 30) << line;
}

// The save is committed before each answer goes out, so sqlite3 reads what the console said,
// while the game runs on.
TEST(ConsoleCommands, TheSaveAgreesWithEveryAnswer) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    MartSales mart(console);
    console.WaitForMart();
    const prefs_test::OutsideReader store(folder / "save" / "prefs.sqlite3");
    mart.BuyFirstZone();
    EXPECT_EQ(store.Value("COIN"), std::to_string(console.State()["coin"].get<int>()));

    struct Write {
        Json command;
        const char* type;
        Json value;
        std::string stored;
    };
    // All three write the same key, so each also shows that a new value replaces one of another
    // type.
    const std::vector<Write> writes = {
        {{{"cmd", "prefs"}, {"set", "console.test"}, {"int", -7}}, "int", -7, "-7"},
        {{{"cmd", "prefs"}, {"set", "console.test"}, {"float", 0.1}}, "float", 0.1, "0.1"},
        {{{"cmd", "prefs"}, {"set", "console.test"}, {"string", "a b"}}, "string", "a b", "a b"},
    };
    for (const Write& write : writes) {
        const Json set = console.Ok(write.command);
        EXPECT_EQ(set["type"], write.type);
        // Only as many characters as the expected text has are compared. The file may hold more
        // digits of a float: 0.10000000149 would pass for 0.1, as its first three characters are
        // the same.
        EXPECT_EQ(store.Value("console.test").substr(0, write.stored.size()), write.stored)
            << write.command.dump();
        const Json got = console.Ok({{"cmd", "prefs"}, {"get", "console.test"}});
        EXPECT_EQ(got["type"], write.type);
        // The value must equal the double 0.1 exactly; a float merely widened to a double would be
        // about 0.10000000149 and fail.
        EXPECT_EQ(got["value"], write.value) << "a float reads back with its shortest digits";
    }
    const Json missing = console.Ok({{"cmd", "prefs"}, {"get", "no.such.key"}});
    EXPECT_TRUE(missing["value"].is_null());
    const Json coin = console.State()["coin"];
    const Json list = console.Ok({{"cmd", "prefs"}, {"list", true}});
    bool listed = false;
    for (const Json& entry : list["prefs"]) {
        listed =
            listed || (entry["key"] == "COIN" && entry["type"] == "int" && entry["value"] == coin);
    }
    EXPECT_TRUE(listed) << "the list holds the coins as the state reads them";
}

// A walk that cannot get there in time says so, and the game time it spent.
TEST(ConsoleCommands, AWalkThatRunsOutOfTimeHasNotArrived) {
    prefs_test::TemporaryDirectory folder;
    ConsoleSession console(folder / "save", {"--headless"});
    console.WaitForMart();
    // A tenth of a second is too short to reach the money, so the timeout decides. Running out of
    // time still answers ok; only arrived is false.
    const Json walk = console.Ok({{"cmd", "walk"}, {"to", MartSales::MONEY}, {"timeout", 0.1}});
    EXPECT_EQ(walk["arrived"], false);
    // One frame of slack at 60 a second: anything from about 0.083 to 0.117 passes.
    EXPECT_NEAR(walk["seconds"].get<double>(), 0.1, 1.0 / 60.0);
    EXPECT_EQ(console.State()["stick"], Json::array({0.0, 0.0})) << "the walk let go of the stick";
}

}  // namespace
