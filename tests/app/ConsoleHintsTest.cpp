/*
 * Checks that the tutorial hints lead a new player in order and give the camera back. One test
 * plays the first sale through the console, comparing after each step which hints the save marks
 * as shown and how many pointers are on the screen, then restarts the game on the same save. The
 * other builds the mart inside the test process, where it can hand callbacks to the hints and look
 * at the camera frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/camera/VirtualCamera.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "player/CameraController.h"
#include "progression/TutorialFocus.h"
#include "support/ConsoleSession.h"
#include "support/FirstMart.h"
#include "support/FreshSaveTest.h"
#include "support/MartSales.h"

namespace {

using Json = ConsoleSession::Json;
using Names = std::set<std::string>;

constexpr const char* HINTS = "Hints";
constexpr const char* BREAD_SHELF_AREA = "Shelves/Bread Shelf Area";

// The hints of the first mart as a console sees them: which the save holds as shown, and how
// many pointers the play screen shows.
class ConsoleHints {
public:
    // Learns the names of the hints by unique id, because the save knows them only by id. It reads
    // the objects of the running scene, so the mart must be loaded before one is made. The bread
    // shelf's area is listed besides Hints, as the oven visit hint lives there.
    explicit ConsoleHints(ConsoleSession& console) : console(console) {
        for (const char* parent : {HINTS, BREAD_SHELF_AREA}) {
            const Json objects = console.Ok({{"cmd", "objects"}, {"under", parent}})["objects"];
            for (const Json& object : objects) {
                if (object["id"].is_string()) {
                    names[object["id"]] = object["name"];
                }
            }
        }
    }

    // Finds the hints in the list of prefs: a key is the tutorial prefix followed by a hint's
    // unique id, and the value 1 means shown.
    Names Shown() {
        Names shown;
        const std::string prefix = TutorialFocus::IS_SHOWED_TUTORIAL;
        const Json prefs = console.Ok({{"cmd", "prefs"}, {"list", true}})["prefs"];
        for (const Json& pref : prefs) {
            const std::string key = pref["key"];
            if (key.starts_with(prefix) && pref["value"] == 1) {
                const auto name = names.find(key.substr(prefix.size()));
                // An id that is not in the map goes in as its raw key, so an unexpected hint shows
                // up as a mismatch instead of being lost.
                shown.insert(name == names.end() ? key : name->second);
            }
        }
        return shown;
    }

    int Pointers() {
        int showing = 0;
        const Json followers =
            console.Ok({{"cmd", "objects"}, {"under", "PlayGUI/WorldFollowers"}})["objects"];
        for (const Json& widget : followers) {
            const Json& types = widget["components"];
            // The condition is a bool and adds 1 for a widget that is active and carries a
            // pointer, so an inactive pointer is not counted.
            showing += widget["active"] == true &&
                       std::find(types.begin(), types.end(), "TutorialPointer") != types.end();
        }
        return showing;
    }

private:
    ConsoleSession& console;
    std::map<std::string, std::string> names;  // unique id -> object name
};

// The hints in now that before lacks: {A} before and {A, B} now give {B}. One that disappeared is
// not reported.
Names Added(const Names& now, const Names& before) {
    Names added;
    for (const std::string& name : now) {
        if (!before.contains(name)) {
            added.insert(name);
        }
    }
    return added;
}

class ConsoleHintChain : public FreshSaveTest {};

// A newcomer is led step by step: each step of the first sale brings the next hint and no
// other, and the pointer of a step goes once it is done. After a restart nothing points again.
TEST_F(ConsoleHintChain, AFreshSavesHintsShowInTheChainsOrderEachOnceAlsoAfterARestart) {
    // Lives outside the block, which ends the first session before the second one opens the same
    // save.
    Names shownBeforeRestart;
    {
        ConsoleSession console(save, headless);
        MartSales mart(console);
        console.WaitForMart();
        ConsoleHints hints(console);
        struct Step {
            std::string what;
            std::function<void()> play;
            Names brings;
            int pointers;
        };
        // The steps build on one another: each starts in the mart as the last one left it, and
        // brings and pointers are what must hold right after play. An empty brings means that no
        // new hint may appear.
        const std::vector<Step> chain = {
            {"the mart opens", [] {}, {"Bread Shelf Zone Hint"}, 1},
            {"the first zone is bought",
             [&] {
                 mart.BuyFirstZone();
                 console.Advance(0.5);
             },
             {"Bread Oven Visit Hint"},
             0},
            {"bread is taken from the oven",
             [&] {
                 mart.Walk(MartSales::OVEN_PILE);
                 console.WaitUntil([](const Json& s) { return !s["player"]["stack"].empty(); },
                                   10.0, "bread in the player's arms");
             },
             {"Bread Shelf Hint"},
             1},
            {"the bread is on the shelf",
             [&] {
                 mart.Walk(MartSales::BREAD_SHELF);
                 console.WaitUntil([](const Json& s) { return s["player"]["stack"].empty(); }, 5.0,
                                   "the loaves are on the shelf");
             },
             {},
             0},
            {"the first customer waits at the desk",
             [&] {
                 console.WaitUntil([](const Json& s) { return MartSales::Desk(s)["queue"] > 0; },
                                   60.0, "a customer queues");
             },
             {"First Desk Hint"},
             1},
            {"the player serves",
             [&] {
                 mart.Walk(MartSales::DESK);
                 console.Advance(1);
             },
             {},
             0},
            {"the orange tree is bought",
             [&] {
                 // Coins are set through the console, so the zone can be paid without earning them
                 // by sales first.
                 console.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 100}});
                 mart.Walk(MartSales::NEXT_ZONE);
                 console.WaitUntil(
                     [](const Json& s) {
                         return MartSales::Zone(s, MartSales::NEXT_ZONE)["bought"] == true;
                     },
                     5.0, "the orange tree zone is paid");
                 console.Advance(1);
             },
             {"Fruit Stand Zone Hint", "Juice Press Zone Hint"},
             2},
        };
        // Starts empty, so the first step also proves that a fresh save holds no other hint as
        // shown.
        Names shown;
        for (const Step& step : chain) {
            step.play();
            const Names now = hints.Shown();
            EXPECT_EQ(Added(now, shown), step.brings) << step.what;
            EXPECT_EQ(hints.Pointers(), step.pointers) << step.what;
            shown = now;
        }
        shownBeforeRestart = shown;
        console.Ok({{"cmd", "quit"}});
    }
    ConsoleSession restarted(save, headless);
    restarted.WaitForMart();
    restarted.Advance(1);
    ConsoleHints hints(restarted);
    EXPECT_EQ(hints.Shown(), shownBeforeRestart);
    EXPECT_EQ(hints.Pointers(), 0) << "the two open zones were pointed at once, before the restart";
}

// The first mart's two camera visits, asked for a tenth of a second apart, as a thief's escape
// and a customer's first wait could be: the first one's finish runs when it is taken over, the
// rig goes to the second target and hands the camera back to the player once.
TEST(FirstMartHints, TwoFocusingHintsATenthApartReturnTheCameraOnceAndBothFinish) {
    FirstMart mart;
    auto& cameras = mart.The<CameraController>();
    const auto hint = [&](const std::string& path) {
        return mart.Object(path).GetComponent<TutorialFocus>();
    };
    mart.Reveal({BREAD_SHELF_AREA});  // the oven visit shows by itself with the bread shelf
    // The visit started by the reveal has to end first, within 300 frames; otherwise playerShot
    // below would hold that visit's target and not the player's.
    for (int frame = 0; frame < 300 && cameras.IsFocusing(); ++frame) {
        mart.Step();
    }
    ASSERT_FALSE(cameras.IsFocusing());
    TutorialFocus* ovenVisit = hint(std::string(BREAD_SHELF_AREA) + "/Bread Oven Visit Hint");
    TutorialFocus* deskHint = hint("Hints/First Desk Hint");
    engine::Transform* playerShot = cameras.CurrentCamera()->Follow();

    std::vector<std::string> finished;
    ovenVisit->Show([&] { finished.push_back("oven"); });
    mart.Step(6);
    deskHint->Show([&] { finished.push_back("desk"); });
    // No frame is stepped between the second Show and this check, so the oven's callback ran
    // inside that call.
    EXPECT_EQ(finished, std::vector<std::string>{"oven"});
    EXPECT_EQ(cameras.CurrentCamera()->Follow(), &deskHint->GetTransform());

    int switches = 0;
    // Compares the camera index with that of the frame before, so each change counts once. A
    // second return, or another visit in between, would raise the count above one.
    for (int frame = 0, shot = cameras.CurrentCameraIndex(); frame < 300; ++frame) {
        mart.Step();
        switches += cameras.CurrentCameraIndex() != shot;
        shot = cameras.CurrentCameraIndex();
    }
    EXPECT_EQ(switches, 1) << "one return to the player";
    EXPECT_EQ(cameras.CurrentCamera()->Follow(), playerShot);
    EXPECT_EQ(finished, (std::vector<std::string>{"oven", "desk"}));
}

}  // namespace
