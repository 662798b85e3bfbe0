/*
 * Runs tutorial hints in a full zones map and checks their pointer, their camera focus and the
 * saved flag that keeps an automatic hint from showing twice. HintWorld gives the camera
 * controller a rig of two virtual cameras and builds hints with the options a test asks for, each
 * with its own spot to follow. Tests then step time and compare what the live shot follows with
 * the hint's spot or the player. The restart test opens two worlds one after the other on the same
 * save folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataIdentifier.h"
#include "foundation/PrefsExtension.h"
#include "foundation/ReflectedField.h"
#include "foundation/ServiceLocator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "player/CameraController.h"
#include "progression/TutorialFocus.h"
#include "progression/ZoneWorld.h"
#include "ui/PlayGUI.h"
#include "ui/TutorialPointer.h"

using namespace engine;
using zones_test::STEP;
using zones_test::ZoneWorld;

namespace {

constexpr float BLEND = 0.4f;
// Taken from the class under test, so the waits below follow a change of the default hold time.
constexpr float HOLD = TutorialFocus::DEFAULT_TIME_FOCUS;
constexpr const char* FIRST_ID = "5d0c1e7a2b9f4c3e8a6d1f0b7c2e9a41";
constexpr const char* SECOND_ID = "9b3e6f1a0c4d4e7f8a2b5c6d7e8f9a02";

struct HintOptions {
    bool autoShow = false;
    bool showPointer = false;
    bool focusCamera = false;
};

// The zones map with the play screen and the shipped player, its camera controller given a
// rig of two virtual cameras that blends in BLEND seconds.
class HintWorld {
public:
    explicit HintWorld(const std::filesystem::path& save = {}) : game(save, true) {
        GameObject* rig = game.world.CreateGameObject("Rig");
        rig->AddComponent<Camera>();
        auto* brain = rig->AddComponent<CameraBrain>();
        brain->SetDefaultBlend(CameraBlendDefinition{.time = BLEND});
        for (const char* name : {"Shot A", "Shot B"}) {
            shots.emplace_back(game.world.CreateGameObject(name)->AddComponent<VirtualCamera>());
        }
        // The controller is looked up, not created: the game built in the initialiser list has to
        // have registered it by now, because the result is dereferenced without a check.
        cameras =
            NimloExtension::Common::ServiceLocator::Instance()->GetService<CameraController>(false);
        SetReflectedField(*cameras, "cameras", shots);
        SetReflectedField(*cameras, "mainCamera", Ref<CameraBrain>(brain));
    }

    // Builds a hint whose camera and pointer both follow one new spot. The object is inactive
    // while the id and the options are set, so an autoShow hint can't act before it is complete; a
    // test steps the game once afterwards to let it run.
    TutorialFocus* Hint(const char* id, HintOptions options) {
        GameObject* object = game.world.CreateGameObject(std::string("Hint ") + id);
        object->SetActive(false);
        SetReflectedField(*object->AddComponent<DataIdentifier>(), "UniqueID", UniqueId{id});
        auto* hint = object->AddComponent<TutorialFocus>();
        SetReflectedField(*hint, "autoShow", options.autoShow);
        SetReflectedField(*hint, "showPointer", options.showPointer);
        SetReflectedField(*hint, "focusCamera", options.focusCamera);
        GameObject* pointer = Resources::LoadTemplate("prefabs/ui/TutorialPointer");
        // An ASSERT can't be used here, since it returns without a value and this method returns a
        // pointer.
        EXPECT_NE(pointer, nullptr);
        SetReflectedField(*hint, "tutorialPointerPrefab",
                          Ref<UIPositionControl>(pointer->GetComponent<UIPositionControl>()));
        GameObject* spot = game.world.CreateGameObject(std::string("Spot ") + id);
        spot->GetTransform().SetPosition(Vector3(2.0f, 0.0f, 3.0f));
        SetReflectedField(*hint, "cameraFollowTarget", Ref<Transform>(&spot->GetTransform()));
        SetReflectedField(*hint, "tutorialPointerFollowTarget",
                          Ref<Transform>(&spot->GetTransform()));
        object->SetActive(true);
        return hint;
    }

    // Finds the spot by name: dropping the five characters of "Hint " leaves the id that both
    // names share. Renaming the objects in Hint breaks this lookup.
    Transform* Spot(const TutorialFocus& hint) const {
        return &game.world.FindByPath("Spot " + hint.GetGameObject().Name().substr(5))
                    ->GetTransform();
    }
    Transform* LiveShot() const { return cameras->CurrentCamera()->Follow(); }
    // Works for exactly two shots: index 0 gives shots[1] and index 1 gives shots[0].
    Transform* OtherShot() const { return shots[1 - cameras->CurrentCameraIndex()]->Follow(); }
    Transform* PlayerShot() const { return game.player->CameraFollowPosition(); }
    // Rounds up to whole steps, so a wait that is not a multiple of STEP runs slightly long, not
    // short.
    void Wait(float seconds) { game.Step(static_cast<int>(std::ceil(seconds / STEP))); }

    ZoneWorld game;
    CameraController* cameras = nullptr;
    std::vector<Ref<VirtualCamera>> shots;
};

class TutorialFocusRestart : public testing::Test {
protected:
    prefs_test::TemporaryDirectory folder;
};

TEST_F(TutorialFocusRestart, AHintPointsOnceInTheLifeOfTheSaveAndItsPointerGoesWhenDone) {
    // The saved flag's key is a common prefix followed by the hint's id, which is why two hints
    // don't share it.
    const std::string key = std::string(TutorialFocus::IS_SHOWED_TUTORIAL) + FIRST_ID;
    {
        // The inner scope destroys this world before the second one opens the same folder, which
        // is what stands for a restart.
        HintWorld hints(folder.Path());
        TutorialFocus* hint = hints.Hint(FIRST_ID, {.autoShow = true, .showPointer = true});
        hints.game.Step();
        EXPECT_TRUE(NimloExtension::Common::PrefsExtension::GetBool(key, false));
        UIPositionControl* pointer = hint->CurrentPointer();
        ASSERT_NE(pointer, nullptr) << "shown by itself on its first frame";
        EXPECT_NE(dynamic_cast<TutorialPointer*>(pointer), nullptr);
        EXPECT_EQ(pointer->Target(), hints.Spot(*hint));
        EXPECT_EQ(pointer->Parent(),
                  hints.game.world.FindObjectsOfType<PlayGUI>().front()->WorldFollowerParent());

        hint->HideTutorial();
        EXPECT_EQ(hint->CurrentPointer(), nullptr);
        EXPECT_FALSE(pointer->IsAvailable()) << "back in the pool";
        EXPECT_TRUE(hint->IsShowed());
        // CheckToShow respects the saved flag, whereas Show, used at the end of this test, ignores
        // it.
        hint->CheckToShow();
        EXPECT_EQ(hint->CurrentPointer(), nullptr) << "shown before";
    }
    HintWorld again(folder.Path());
    TutorialFocus* hint = again.Hint(FIRST_ID, {.autoShow = true, .showPointer = true});
    // The fresh hint is a control: with the same options it does get a pointer, so the first
    // hint's missing one is due to its flag and not to a broken setup.
    TutorialFocus* fresh = again.Hint(SECOND_ID, {.autoShow = true, .showPointer = true});
    again.game.Step();
    EXPECT_EQ(hint->CurrentPointer(), nullptr) << "not again after a restart";
    EXPECT_FALSE(hint->IsPointing());
    EXPECT_NE(fresh->CurrentPointer(), nullptr) << "another hint has its own flag";
    hint->Show();
    EXPECT_NE(hint->CurrentPointer(), nullptr) << "Show repeats";
}

TEST(TutorialFocus, AFocusHoldsTheTargetForBlendAndHoldThenGivesTheCameraBackAndFinishes) {
    HintWorld hints;
    TutorialFocus* hint = hints.Hint(FIRST_ID, {.focusCamera = true});
    hints.game.Step();
    int finishes = 0;
    hint->Show([&] { ++finishes; });
    EXPECT_EQ(hints.LiveShot(), hints.Spot(*hint));
    // Stops two steps short of the end of blend plus hold. The next wait of three steps then ends
    // one step past it, so the two checks close in on the moment of return from both sides.
    hints.Wait(BLEND + HOLD - 2 * STEP);
    EXPECT_EQ(hints.LiveShot(), hints.Spot(*hint));
    EXPECT_EQ(finishes, 0);
    hints.Wait(3 * STEP);
    EXPECT_EQ(hints.LiveShot(), hints.PlayerShot());
    EXPECT_EQ(finishes, 1);
    // A further full blend and hold passes to show that the callback doesn't fire a second time.
    hints.Wait(BLEND + HOLD);
    EXPECT_EQ(finishes, 1);

    TutorialFocus* still = hints.Hint(SECOND_ID, {});
    int atOnce = 0;
    still->Show([&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1) << "a hint without a focus finishes at once";
    EXPECT_EQ(hints.LiveShot(), hints.PlayerShot());
}

TEST(TutorialFocus, AFocusTakenOverFinishesThenAndOnlyTheLatestReturnsTheCamera) {
    HintWorld hints;
    TutorialFocus* first = hints.Hint(FIRST_ID, {.focusCamera = true});
    TutorialFocus* second = hints.Hint(SECOND_ID, {.focusCamera = true});
    hints.game.Step();
    std::vector<std::string> finished;
    first->Show([&] { finished.push_back("first"); });
    // 0.1 s is less than the 0.4 s blend, so the second hint takes the camera while the rig is
    // still moving towards the first.
    hints.Wait(0.1f);
    second->Show([&] { finished.push_back("second"); });
    EXPECT_EQ(finished, std::vector<std::string>{"first"}) << "at the take-over";
    EXPECT_EQ(hints.LiveShot(), hints.Spot(*second));

    // The first hint's own time would run out about 0.1 s before the second's, inside this wait,
    // so a return still pending from it would show up in the checks below.
    hints.Wait(BLEND + HOLD + 2 * STEP);
    EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(hints.LiveShot(), hints.PlayerShot());
    EXPECT_EQ(hints.OtherShot(), hints.Spot(*second))
        << "one return: the rig blends back from the latest target";
    hints.Wait(BLEND + HOLD);
    EXPECT_EQ(finished.size(), 2u);
}

}  // namespace
