#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ReflectedField.h"
#include "platform/core/World.h"
#include "player/ControlPositionJoyStick.h"
#include "progression/MovingTutorial.h"

using namespace engine;

namespace {

constexpr double FRAME = 0.02;
constexpr float PASS = 1.0f;

// A hand on a path of three points, 2 m then 2 m, one pass a second.
struct HandWorld {
    HandWorld() {
        GameObject* object = world.CreateGameObject("Joystick Hint");
        object->SetActive(false);
        hand = &world.CreateGameObject("Hand")->GetTransform();
        hand->SetParent(&object->GetTransform(), false);
        std::vector<Ref<Transform>> paths;
        for (const Vector3 point : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)}) {
            Transform& mark = world.CreateGameObject("Point")->GetTransform();
            mark.SetParent(&object->GetTransform(), false);
            mark.SetLocalPosition(point);
            paths.emplace_back(&mark);
        }
        hint = object->AddComponent<MovingTutorial>();
        SetReflectedField(*hint, "time", PASS);
        SetReflectedField(*hint, "hand", Ref<Transform>(hand));
        SetReflectedField(*hint, "paths", paths);
        object->SetActive(true);
        world.Frame(FRAME);
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            world.Frame(FRAME);
        }
    }

    World world;
    Transform* hand = nullptr;
    MovingTutorial* hint = nullptr;
};

TEST(MovingTutorial, TheHandLoopsAlongThePathAtAnEvenPace) {
    HandWorld hands;
    EXPECT_LT((hands.hand->LocalPosition() - Vector3(0, 0, 0)).Magnitude(), 0.2f);
    hands.Seconds(PASS / 2);
    EXPECT_LT((hands.hand->LocalPosition() - Vector3(2, 0, 0)).Magnitude(), 0.2f)
        << "half the length, half the time";
    hands.Seconds(PASS / 2 + PASS / 4);
    EXPECT_LT((hands.hand->LocalPosition() - Vector3(1, 0, 0)).Magnitude(), 0.2f)
        << "a new pass from the start";
}

TEST(MovingTutorial, TheFirstStickMovementHidesTheHandAndAResterDoesNot) {
    struct Case {
        Vector2 input;
        bool hidden;
    };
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
    world.Frame(FRAME);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("'Joystick Hint'"), std::string::npos) << log.lines[0].text;
}

}  // namespace
