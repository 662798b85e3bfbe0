/*
 * Presses the switches of the settings screen and compares four views of each press: the screen's
 * own listing, the stored pref, the analytics file and the mixer levels. The fixture's helpers
 * read these views afresh, while the tests hold on to snapshots and must fetch a new one after a
 * press. The game has to be past its remote configuration fetch before events are counted. A
 * second session on the same save then shows that the settings were kept, and a separate test
 * walks the player with the stick shown and hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ConsoleSession.h"
#include "support/FreshSaveTest.h"

// The settings screen on the real game through the console, headless: each switch's stored
// value, its analytics event, the sound it silences, and the joystick it hides.
namespace {

using Json = ConsoleSession::Json;

constexpr const char* SETTINGS_BUTTON = "PlayGUI/SettingButton";
// The screen's own exit; a closed screen no longer covers the stick.
constexpr const char* EXIT_BUTTON = "GUIController/SettingGUI/Panel/ExitButton";

struct SwitchCase {
    const char* name;      // as `screen.settings.switches` names it
    const char* key;       // the stored setting
    const char* event;     // the analytics event without "on_" / "off_"
    // Null for a switch that silences nothing; the mixer check is then skipped.
    const char* silenced;  // the mixer groups it silences, as `screen.settings.mixer` names them
};

const std::vector<SwitchCase> SWITCHES = {
    {"joystick", "IS_SHOW_JOYSTICK", "joystick_", {}},
    {"sound", "IS_ON_SOUND", "sound_", "sfx"},
    {"music", "IS_ON_MUSIC", "music_", "master"},
    {"vibration", "IS_ON_VIBRATE", "vibration_", {}},
};

class ConsoleSettings : public FreshSaveTest {
protected:
    // Headless with a remote configuration of the test's own (a missing file is a failed
    // fetch), so analytics events are written once the fetch is over.
    std::vector<std::string> Arguments() const {
        return {"--headless", "--seed", "1", "--remote-config",
                (folder / "no-remote-config.json").string()};
    }

    // Once the mart plays and analytics events reach the file.
    static void WaitUntilReady(ConsoleSession& game) {
        game.WaitForMart();
        game.WaitUntil([](const Json& state) { return state["ads"]["fetchComplete"] == true; }, 30,
                       "the remote configuration has fetched");
    }

    // Reads the whole file again on each call, in the order written, so a caller finds new events
    // by comparing sizes. A file that does not exist yet gives an empty list.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream file(save / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            events.push_back(Json::parse(line)["event"]);
        }
        return events;
    }

    // A snapshot of this moment: it does not follow later presses.
    static Json Settings(ConsoleSession& game) {
        const Json settings = game.Ok({{"cmd", "screen"}})["screen"]["settings"];
        if (settings.is_null()) {
            game.Fail("the settings screen has not been loaded");
        }
        return settings;
    }

    // Null when no switch has that name; a field looked up in that result is null as well, so the
    // caller's comparison with true or false fails.
    static Json Switch(const Json& settings, const std::string& name) {
        for (const Json& entry : settings["switches"]) {
            if (entry["name"] == name) {
                return entry;
            }
        }
        return nullptr;
    }

    static Json OpenSettings(ConsoleSession& game) {
        game.Ok({{"cmd", "press"}, {"button", SETTINGS_BUTTON}});
        // Gives the screen time to open before its state is read.
        game.Advance(0.5);
        const Json settings = Settings(game);
        EXPECT_EQ(settings["open"], true);
        return settings;
    }

    static Json Stored(ConsoleSession& game, const std::string& key) {
        return game.Ok({{"cmd", "prefs"}, {"get", key}})["value"];
    }
};

TEST_F(ConsoleSettings, EachSwitchFlipsItsSettingSendsOneEventAndSurvivesARestart) {
    {
        ConsoleSession game(save, Arguments());
        WaitUntilReady(game);
        Json settings = OpenSettings(game);
        for (const SwitchCase& sample : SWITCHES) {
            SCOPED_TRACE(sample.name);
            EXPECT_EQ(Switch(settings, sample.name)["on"], true) << "every setting starts on";
            // Starting from on, three presses give off, on, off. Both directions are checked, and
            // the switch is left off for the restart to find.
            for (const bool nowOn : {false, true, false}) {
                // Must be taken before the press, or the new event would already be counted.
                const std::size_t eventsBefore = Events().size();
                game.Ok({{"cmd", "press"}, {"button", Switch(settings, sample.name)["path"]}});
                game.Advance(0.1);
                settings = Settings(game);
                EXPECT_EQ(Switch(settings, sample.name)["on"], nowOn);
                EXPECT_EQ(Stored(game, sample.key), nowOn ? 1 : 0);
                const std::vector<std::string> events = Events();
                // Stops the test here on a wrong count, since back() on an empty list is
                // undefined.
                ASSERT_EQ(events.size(), eventsBefore + 1) << "one event a click";
                // For the sound switch turned off this expects "sound_" + "off_", that is
                // "sound_off_".
                EXPECT_EQ(events.back(), std::string(sample.event) + (nowOn ? "on_" : "off_"));
                if (sample.silenced) {
                    // Checks both directions at once: the group's level is zero when the switch is
                    // off and not zero when it is on.
                    EXPECT_EQ(settings["mixer"][sample.silenced] == 0.0f, !nowOn)
                        << settings["mixer"].dump();
                }
            }
        }
        // Read after the loop, when all the switches have been left off.
        const Json mixer = Settings(game)["mixer"];
        EXPECT_EQ(mixer["music"], 0.0f) << "music is the master switch: the music falls silent";
        EXPECT_EQ(mixer["sfx"], 0.0f);
        // Ends the first session before another one opens the same save.
        game.Ok({{"cmd", "quit"}});
    }

    ConsoleSession restarted(save, Arguments());
    WaitUntilReady(restarted);
    const Json settings = OpenSettings(restarted);
    for (const SwitchCase& sample : SWITCHES) {
        EXPECT_EQ(Switch(settings, sample.name)["on"], false) << sample.name;
    }
    EXPECT_EQ(settings["mixer"]["master"], 0.0f) << "still silent after the restart";
    EXPECT_EQ(settings["mixer"]["sfx"], 0.0f);
}

// The stick that is up, as `screen.joysticks` lists them; null when none is.
Json HeldStick(ConsoleSession& game) {
    const Json screen = game.Ok({{"cmd", "screen"}})["screen"];
    for (const Json& stick : screen["joysticks"]) {
        if (stick["active"] == true) {
            return stick;
        }
    }
    return nullptr;
}

// Distance over the floor: indices 0 and 2 are used and the height at index 1 is ignored. A move
// of 3 along one axis and 4 along the other gives 5.
double Distance(const Json& from, const Json& to) {
    return std::hypot(to[0].get<double>() - from[0].get<double>(),
                      to[2].get<double>() - from[2].get<double>());
}

TEST_F(ConsoleSettings, TheJoystickSwitchHidesTheStickWhileThePlayerStillWalks) {
    ConsoleSession game(save, Arguments());
    WaitUntilReady(game);
    // The first pass walks with the switch still on, then flips it; the second walks with it off.
    // The stick is pushed the opposite way in the second pass, so the player heads back over
    // ground already walked.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        const Json from = game.State()["player"]["position"];
        game.Ok({{"cmd", "stick"}, {"x", shown ? 1 : -1}, {"y", 0}});
        game.Advance(1);
        // Read while the stick is still pushed, before the zero command below lets it go.
        const Json stick = HeldStick(game);
        ASSERT_FALSE(stick.is_null()) << "a finger holds the stick";
        // Hiding changes what is drawn, not whether the stick is active, so the assertion above
        // must hold in both passes.
        EXPECT_EQ(stick["drawn"], shown);
        EXPECT_GT(Distance(from, game.State()["player"]["position"]), 1.0) << "the player walks";
        game.Ok({{"cmd", "stick"}, {"x", 0}, {"y", 0}});
        game.Advance(0.2);

        const Json settings = OpenSettings(game);
        game.Ok({{"cmd", "press"}, {"button", Switch(settings, "joystick")["path"]}});
        // Without closing the screen, the next pass could not use the stick.
        game.Ok({{"cmd", "press"}, {"button", EXIT_BUTTON}});
        game.Advance(0.5);
    }
}

}  // namespace
