/*
 * Steps a world frame by frame and compares the main camera with poses worked out by hand. The
 * tests enable and disable virtual cameras; on the next frame the brain picks the live one, blends
 * or cuts to it, and writes the result to the main object's transform and the camera's field of
 * view. A frame is an exact binary fraction of a second, so blend times add up without rounding.
 * The later tests cover switches in the middle of a blend, cuts, the choice among several enabled
 * shots, and following a target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Frames of 1/8 s: the default 2 s blend takes 16 of them, exactly.
constexpr double FRAME = 0.125;

// A main camera with its brain, and shots placed by hand: shot A at the origin looking
// forward with a 60° lens, shot B 10 m to the right turned 90° with a 40° lens.
class CameraBrainTest : public ::testing::Test {
protected:
    // The initialisers run in the order of declaration and depend on it: the world must exist
    // before objects are made in it, and the main object before its components are fetched.
    World world;
    GameObject* mainObject = MakeMain();
    Camera* camera = mainObject->GetComponent<Camera>();
    CameraBrain* brain = mainObject->GetComponent<CameraBrain>();
    VirtualCamera* shotA = MakeShot("ShotA", {0, 0, 0}, 0.0f, 60.0f);
    VirtualCamera* shotB = MakeShot("ShotB", {10, 0, 0}, 90.0f, 40.0f);

    GameObject* MakeMain() {
        GameObject* object = world.CreateGameObject("Main Camera");
        object->SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        object->AddComponent<Camera>();
        object->AddComponent<CameraBrain>();
        return object;
    }

    VirtualCamera* MakeShot(const std::string& name, Vector3 position, float yaw, float lens) {
        GameObject* object = world.CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles({0, yaw, 0});
        auto* shot = object->AddComponent<VirtualCamera>();
        shot->SetFieldOfView(lens);
        // Shots start disabled, so none goes live by accident and each test decides the order in
        // which they are enabled.
        shot->SetEnabled(false);
        return shot;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    // Live on A, then B enabled: the brain starts the blend on the next frame.
    void StartBlendFromAToB() {
        shotA->SetEnabled(true);
        // This frame makes A live. Without it both shots would be enabled when the brain first
        // looks, B would be taken at once, and there would be nothing to blend from.
        Frames(1);
        shotB->SetEnabled(true);
        // On this frame the blend starts with no time elapsed, so the main camera still shows A's
        // pose although B already counts as the active shot.
        Frames(1);
    }

    // Compares what the brain wrote to the main object, not what a shot holds. The second argument
    // names the moment, as several poses are checked in one test.
    void ExpectPose(const CameraPose& expected, const std::string& where) {
        const Transform& t = mainObject->GetTransform();
        EXPECT_EQ(t.Position(), expected.position)
            << where << ": x " << t.Position().x << " expected " << expected.position.x;
        EXPECT_EQ(t.Rotation(), expected.rotation) << where;
        EXPECT_NEAR(camera->FieldOfView(), expected.fieldOfView, 1e-4f) << where;
    }
};

// Elapsed blend time in frames of 1/8 s and the pose expected there: the weight of B is
// smoothstep(elapsed / 2 s), so 0.15625 a quarter of the way, 0.5 half-way, 0.84375 at three
// quarters; x goes 0 → 10, the lens 60° → 40°, the yaw 0° → 90°.
TEST_F(CameraBrainTest, DefaultBlendMixesTheShotsAlongTheEaseInOutCurve) {
    struct Sample {
        int frames;
        float x;
        float lens;
        float yaw;
    };
    // Worked for 4 frames: 0.5 s is a quarter of the blend, and 3·0.25² - 2·0.25³ = 0.15625. That
    // gives x = 1.5625, a lens of 60 - 20·0.15625 = 56.875 and a yaw of 90·0.15625 = 14.0625.
    const std::vector<Sample> samples = {
        {0, 0.0f, 60.0f, 0.0f},           {4, 1.5625f, 56.875f, 14.0625f}, {8, 5.0f, 50.0f, 45.0f},
        {12, 8.4375f, 43.125f, 75.9375f}, {16, 10.0f, 40.0f, 90.0f},
    };
    StartBlendFromAToB();
    EXPECT_EQ(brain->ActiveVirtualCamera(), shotB);
    int elapsedFrames = 0;
    for (const Sample& sample : samples) {
        // The samples count frames from the start of the blend, so only the difference to the
        // previous sample is stepped. The first sample steps none and checks the starting frame
        // itself.
        Frames(sample.frames - elapsedFrames);
        elapsedFrames = sample.frames;
        const Transform& t = mainObject->GetTransform();
        const std::string at = std::to_string(sample.frames) + " frames in";
        EXPECT_EQ(t.Position(), Vector3(sample.x, 0, 0)) << at << ": x " << t.Position().x;
        EXPECT_NEAR(camera->FieldOfView(), sample.lens, 1e-4f) << at;
        EXPECT_EQ(t.Rotation(), Quaternion::Euler(0, sample.yaw, 0)) << at;
        EXPECT_EQ(brain->IsBlending(), sample.frames < 16) << at;
    }
}

TEST_F(CameraBrainTest, BlendStandsStillAtTimeScaleZero) {
    StartBlendFromAToB();
    Frames(8);
    const Vector3 halfway = mainObject->GetTransform().Position();
    world.SetTimeScale(0.0);
    // More frames than a whole blend takes, so one that ran on unscaled time would have ended
    // here.
    Frames(20);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(mainObject->GetTransform().Position(), halfway);
    world.SetTimeScale(1.0);
    // The 8 frames before the pause and these 8 make up the full 16, so the halted ones counted
    // for nothing.
    Frames(8);
    EXPECT_FALSE(brain->IsBlending());
}

// A → B half done (weight 0.5), then C goes live: the new blend runs its full 2 s from the
// A-B mix frozen at 0.5, while B, which follows a moving target, keeps moving.
TEST_F(CameraBrainTest, ASwitchInMidBlendStartsFromTheFrozenMix) {
    Transform& target = world.CreateGameObject("Target")->GetTransform();
    // Put where B already stands, so following it changes nothing until the target moves.
    target.SetPosition({10, 0, 0});
    shotB->SetFollow(&target);
    VirtualCamera* shotC = MakeShot("ShotC", {0, 0, 20}, 180.0f, 50.0f);
    StartBlendFromAToB();
    // Eight frames are 1 s of 2 s, which is weight 0.5.
    Frames(8);

    shotC->SetEnabled(true);
    // On the switch frame the new blend has no time elapsed and must show the old mix still at
    // 0.5. Had the old blend advanced on this frame, its weight would be higher and the camera
    // would jump.
    Frames(1);
    const CameraPose frozenMix = CameraPose::Mix(shotA->Pose(), shotB->Pose(), 0.5f);
    ExpectPose(frozenMix, "switch frame");
    EXPECT_EQ(brain->ActiveVirtualCamera(), shotC);

    target.SetPosition({10, 4, 0});
    Frames(8);
    // Worked out again because B has moved with its target. Only the weight is frozen, not the
    // poses: B is now at y = 4, and half of that is 2.
    const CameraPose movedMix = CameraPose::Mix(shotA->Pose(), shotB->Pose(), 0.5f);
    EXPECT_FLOAT_EQ(movedMix.position.y, 2.0f);
    // Eight frames into the new blend its weight is 0.5 as well, so the outgoing side is itself a
    // mix of two shots.
    ExpectPose(CameraPose::Mix(movedMix, shotC->Pose(), 0.5f), "1 s into the new blend");
    // Makes 15 frames since the switch, one short of the full 2 s. The next frame completes the
    // blend.
    Frames(7);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectPose(shotC->Pose(), "at the end");
}

// Going back to the shot a blend came from takes only the blend time already spent.
TEST_F(CameraBrainTest, BlendingBackToTheOutgoingShotTakesTheTimeAlreadySpent) {
    StartBlendFromAToB();
    Frames(4);  // 0.5 s of 2 s
    shotB->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), shotA);
    // Fatal on purpose, because the pointer is used on the next line.
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->Duration(), 0.5f);
    // Three frames are 0.375 s of the 0.5 s; the fourth reaches the end. With the full 2 s the way
    // back would take 16 frames.
    Frames(3);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectPose(shotA->Pose(), "back on A");
}

TEST_F(CameraBrainTest, SwitchesWithoutABlendAreInstant) {
    struct Case {
        const char* name;
        CameraBlendDefinition blend;
        bool fromNothing;
    };
    // The last member says whether there is no live shot before the switch. Without one there is
    // nothing to blend from, so that case leaves its blend definition at the defaults. The other
    // two rule out a blend by style or by a time of 0.
    const std::vector<Case> cases = {
        {"first live camera", {}, true},
        {"cut", {CameraBlendStyle::Cut, 2.0f}, false},
        {"zero time", {CameraBlendStyle::EaseInOut, 0.0f}, false},
    };
    for (const Case& c : cases) {
        // Each case has a world of its own, so neither the fixture's cameras nor an earlier case
        // affects its count of cuts.
        World scene;
        GameObject* object = scene.CreateGameObject("Main Camera");
        object->AddComponent<Camera>();
        auto* caseBrain = object->AddComponent<CameraBrain>();
        caseBrain->SetDefaultBlend(c.blend);
        int cuts = 0;
        caseBrain->onCameraCut.AddListener([&] { ++cuts; });
        GameObject* from = scene.CreateGameObject("From");
        GameObject* to = scene.CreateGameObject("To");
        to->GetTransform().SetPosition({0, 5, -8});
        auto* toShot = to->AddComponent<VirtualCamera>();
        toShot->SetEnabled(false);
        if (!c.fromNothing) {
            from->AddComponent<VirtualCamera>();
            // Lets the first shot go live before the switch. This already counts as a cut.
            scene.Frame(FRAME);
        }
        toShot->SetEnabled(true);
        scene.Frame(FRAME);
        EXPECT_FALSE(caseBrain->IsBlending()) << c.name;
        EXPECT_EQ(object->GetTransform().Position(), Vector3(0, 5, -8)) << c.name;
        // One cut for the first live shot, and a second in the cases that then switch to another.
        EXPECT_EQ(cuts, c.fromNothing ? 1 : 2) << c.name;
    }
}

// How the controller of the mart switches shots: disable the current one, enable the next.
TEST_F(CameraBrainTest, ThreeCamerasAndFourSwitchesMakeCameras1_2_0_1Live) {
    std::vector<VirtualCamera*> shots = {shotA, shotB, MakeShot("ShotC", {0, 0, 5}, 0.0f, 60.0f)};
    int current = 0;
    shots[current]->SetEnabled(true);
    Frames(1);
    std::vector<int> live;
    for (int i = 0; i < 4; ++i) {
        // Disabling and enabling both happen between two frames, so the brain never sees a moment
        // without an enabled shot.
        shots[current]->SetEnabled(false);
        current = (current + 1) % 3;
        shots[current]->SetEnabled(true);
        Frames(1);
        // Records the index of the live shot after each switch. A blend lasts longer than the one
        // frame between switches, so this also shows that the new shot is active from its first
        // frame on.
        for (int s = 0; s < 3; ++s) {
            if (brain->ActiveVirtualCamera() == shots[s]) {
                live.push_back(s);
            }
        }
    }
    EXPECT_EQ(live, (std::vector<int>{1, 2, 0, 1}));
}

// With several enabled: the highest priority, then the most recently enabled.
TEST_F(CameraBrainTest, LiveCameraIsTheHighestPriorityThenTheMostRecentlyEnabled) {
    // Created here but enabled last below. The order of enabling decides, and making the shots in
    // the same order would not show the difference, which is why the steps enable some again.
    VirtualCamera* shotC = MakeShot("ShotC", {0, 0, 5}, 0.0f, 60.0f);
    struct Step {
        const char* action;
        VirtualCamera* expected;
    };
    shotA->SetEnabled(true);
    shotB->SetEnabled(true);
    shotC->SetEnabled(true);
    // The steps build on one another and must run in this order. After the fourth, C is the most
    // recently enabled but B still wins by priority. When B's object is deactivated in the fifth,
    // A and C are left, and C was enabled after A.
    const std::vector<std::pair<std::function<void()>, Step>> steps = {
        {[] {}, {"all enabled in order A, B, C", shotC}},
        {[&] {
             shotA->SetEnabled(false);
             shotA->SetEnabled(true);
         },
         {"A enabled again", shotA}},
        {[&] { shotB->SetPriority(11); }, {"B raised above the rest", shotB}},
        {[&] {
             shotC->SetEnabled(false);
             shotC->SetEnabled(true);
         },
         {"C enabled again", shotB}},
        {[&] { shotB->GetGameObject().SetActive(false); }, {"B's object deactivated", shotC}},
    };
    for (const auto& [action, step] : steps) {
        action();
        // The brain chooses during a frame, so a change shows only after one has run.
        Frames(1);
        EXPECT_EQ(brain->ActiveVirtualCamera(), step.expected) << step.action;
    }
}

TEST_F(CameraBrainTest, ShotFollowsItsTargetWithTheOffsetAndLooksAtIt) {
    Transform& player = world.CreateGameObject("Player")->GetTransform();
    player.SetPosition({5, 0, 5});
    shotA->SetFollow(&player);
    shotA->SetLookAt(&player);
    shotA->SetFollowOffset({0, 10, -10});
    shotA->SetEnabled(true);
    Frames(1);
    // Target plus offset: (5, 0, 5) + (0, 10, -10) = (5, 10, -5).
    EXPECT_EQ(mainObject->GetTransform().Position(), Vector3(5, 10, -5));
    // From there the target lies at (0, -10, 10), which has the direction (0, -1, 1) once its
    // length is taken out.
    EXPECT_EQ(mainObject->GetTransform().Forward(), Vector3(0, -1, 1).Normalized());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
    // Moving the target by 2 along x must move both the shot and the main camera by the same
    // amount within one frame, without any lag.
    player.SetPosition({7, 0, 5});
    Frames(1);
    EXPECT_EQ(mainObject->GetTransform().Position(), Vector3(7, 10, -5));
    EXPECT_EQ(shotA->GetTransform().Position(), Vector3(7, 10, -5));  // the shot stands there
}

}  // namespace
