/*
 * Steps simulated frames by hand and checks where a tutorial hand stands along a three-point path,
 * when stick input hides it, and what is logged when no path is set. HandWorld builds the hint for
 * most of the checks, either from plain transforms or from screen widgets, and HandAt reads both
 * kinds back as one vector so the same expectations serve both. The last test instead loads the
 * shipped prefab into the play screen.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ReflectedField.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "player/ControlPositionJoyStick.h"
#include "progression/MovingTutorial.h"
#include "ui/PlayScreenFixture.h"

using namespace engine;

namespace {

constexpr double FRAME = 0.02;
constexpr float PASS = 1.0f;

// A hand on a path of three points, 2 then 2 units, one pass a second: in the world, or on
// the screen where hand and points are widgets placed by their anchored positions.
struct HandWorld {
    explicit HandWorld(bool onScreen = false) : onScreen(onScreen) {
        GameObject* object = world.CreateGameObject("Joystick Hint");
        // The object stays inactive until time, hand and paths are set, so the component never
        // runs a frame with half of its fields.
        object->SetActive(false);
        hand = &Child(*object, "Hand");
        std::vector<Ref<Transform>> paths;
        for (const Vector3 point : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)}) {
            Transform& mark = Child(*object, "Point");
            if (onScreen) {
                mark.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
                    Vector2(point.x, point.y));
            } else {
                mark.SetLocalPosition(point);
            }
            paths.emplace_back(&mark);
        }
        hint = object->AddComponent<MovingTutorial>();
        SetReflectedField(*hint, "time", PASS);
        SetReflectedField(*hint, "hand", Ref<Transform>(hand));
        SetReflectedField(*hint, "paths", paths);
        object->SetActive(true);
        world.Frame(FRAME);
    }
    // The parent's placement is not compensated for (false), so a child's local position is
    // exactly the path point given to it. The transform is read only after a RectTransform has
    // been added.
    Transform& Child(GameObject& parent, const char* name) {
        GameObject* child = world.CreateGameObject(name);
        child->GetTransform().SetParent(&parent.GetTransform(), false);
        if (onScreen) {
            child->AddComponent<RectTransform>();
        }
        return child->GetTransform();
    }
    Vector3 HandAt() const {
        if (!onScreen) {
            return hand->LocalPosition();
        }
        const Vector2 anchored =
            hand->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition();
        return Vector3(anchored.x, anchored.y, 0);
    }
    void Seconds(double seconds) {
        // The small margin absorbs rounding in the summed t, which could otherwise add a frame.
        // Half a second gives 25 frames; a quarter gives 13, that is 0.26 s.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            world.Frame(FRAME);
        }
    }

    bool onScreen = false;
    World world;
    Transform* hand = nullptr;
    MovingTutorial* hint = nullptr;
};

TEST(MovingTutorial, TheHandLoopsAlongThePathAtAnEvenPaceInTheWorldAndOnTheScreen) {
    for (const bool onScreen : {false, true}) {
        HandWorld hands(onScreen);
        EXPECT_LT((hands.HandAt() - Vector3(0, 0, 0)).Magnitude(), 0.2f) << onScreen;
        // The path is 4 units long and takes one second, so a frame moves the hand 0.08 units and
        // the tolerance of 0.2 allows for two frames of drift. Half a second covers the first 2
        // units and ends at the corner.
        hands.Seconds(PASS / 2);
        EXPECT_LT((hands.HandAt() - Vector3(2, 0, 0)).Magnitude(), 0.2f)
            << "half the length, half the time; on the screen: " << onScreen;
        hands.Seconds(PASS / 4);
        EXPECT_LT((hands.HandAt() - Vector3(2, 1, 0)).Magnitude(), 0.2f) << onScreen;
        // About 1.25 s have now passed: a quarter of the second pass, or 1 unit from the start.
        hands.Seconds(PASS / 2);
        EXPECT_LT((hands.HandAt() - Vector3(1, 0, 0)).Magnitude(), 0.2f)
            << "a new pass from the start; on the screen: " << onScreen;
    }
}

TEST(MovingTutorial, TheFirstStickMovementHidesTheHandAndAResterDoesNot) {
    struct Case {
        Vector2 input;
        bool hidden;
    };
    // An offset of 0.01 on both axes, about 0.014 long, still counts as rest, while 0.02 on one
    // axis counts as movement, and so does a negative value.
    for (const Case c : {Case{{0.0f, 0.0f}, false}, Case{{0.01f, -0.01f}, false},
                         Case{{0.02f, 0.0f}, true}, Case{{0.0f, -0.5f}, true}}) {
        HandWorld hands;
        ControlPositionJoyStick::OnChangeMoveInput.Invoke(c.input);
        EXPECT_EQ(!hands.hint->GetGameObject().ActiveSelf(), c.hidden)
            << c.input.x << ", " << c.input.y;
    }
}

TEST(MovingTutorial, AHintWithoutAPathSaysSoAndStandsStill) {
    test_support::LogCapture log;
    World world;
    GameObject* object = world.CreateGameObject("Joystick Hint");
    object->AddComponent<MovingTutorial>();
    world.Frame(FRAME);
    // The second frame shows that the error is logged once and not repeated on each frame.
    world.Frame(FRAME);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("'Joystick Hint'"), std::string::npos) << log.lines[0].text;
}

TEST(MovingTutorial, TheShippedHandGlidesOverThePlayScreenUntilTheStickMoves) {
    play_test::PlayScreenWorld game;
    game.Load();
    GameObject* prefab = Resources::LoadTemplate("prefabs/ui/JoystickHint");
    ASSERT_NE(prefab, nullptr);
    GameObject* hint = game.world.Instantiate(*prefab);
    hint->GetTransform().SetParent(&game.screen->GetTransform(), false);
    game.Frames(1);
    auto* hand = game.world.FindByPath(hint->Path() + "/Hand")->GetComponent<RectTransform>();
    const Vector2 start = hand->AnchoredPosition();
    game.Frames(30);
    EXPECT_GT((hand->AnchoredPosition() - start).Magnitude(), 20.0f) << "it glides";
    ControlPositionJoyStick::OnChangeMoveInput.Invoke(Vector2(0.4f, 0.3f));
    EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
