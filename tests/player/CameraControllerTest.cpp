/*
 * Checks which virtual camera is live and whom it follows as the camera controller switches shots,
 * shows a bought upgrade and lends the camera out for a timed focus. Some tests build only the
 * camera rig and drive the controller directly; others build the whole player, whose start already
 * moves the rig from shot 0 to shot 1. Time passes only through the fixture's frame helpers, so
 * delays are checked by running to just before and just after them. The last test covers the
 * aspect factor, which needs no world.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/AutoSizeCamera.h"

namespace player_test {
namespace {

class CameraControllerTest : public PlayerFixture {};

TEST_F(CameraControllerTest, SwitchingWalksTheListAndWraps) {
    BuildCameraRig(3);
    EXPECT_TRUE(shots[0]->Enabled());
    EXPECT_FALSE(shots[1]->Enabled());
    engine::GameObject* target = world.CreateGameObject("Target");
    // Each call moves one shot on from index 0; with three shots, the step after 2 wraps to 0. The
    // fourth call shows that the walk goes on after the wrap.
    const int expected[] = {1, 2, 0, 1};
    for (int index : expected) {
        cameras->SetCameraFollow(&target->GetTransform(), true);
        EXPECT_EQ(cameras->CurrentCameraIndex(), index);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shots[i]->Enabled(), i == index) << "shot " << i;
        }
    }
    // The loop ends on shot 1, which must both follow and look at the target.
    EXPECT_EQ(shots[1]->Follow(), &target->GetTransform());
    EXPECT_EQ(shots[1]->LookAt(), &target->GetTransform());
}

TEST_F(CameraControllerTest, FollowWithoutSwitchRetargetsTheLiveCamera) {
    BuildCameraRig(2);
    engine::GameObject* target = world.CreateGameObject("Target");
    cameras->SetCameraFollow(&target->GetTransform(), false);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 0);
    EXPECT_EQ(shots[0]->Follow(), &target->GetTransform());
    EXPECT_EQ(shots[1]->Follow(), nullptr);
}

TEST_F(CameraControllerTest, PlayerTakesTheNextShotAtStart) {
    Build(0);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);
    EXPECT_EQ(shots[1]->Follow(), &cameraPoint->GetTransform());
}

TEST_F(CameraControllerTest, UpgradeShowVisitsTheTargetAndReturnsToThePlayer) {
    Build(0);
    ASSERT_EQ(cameras->CurrentCameraIndex(), 1);
    // An upgrade with another ID also changes level, and the camera must stay with the player.
    UpgradeData other;
    other.SetID("machine_speed");
    other.SetUpgradeLevelDatas(std::vector<UpgradeLevel>(3));
    other.SetLevel(1);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);

    speedUpgrade.SetLevel(2);
    EXPECT_FLOAT_EQ(mover->MovementSpeed(), 10.5f);
    // From shot 1 of two, the next shot wraps to 0, which shows the upgrade's target.
    EXPECT_EQ(cameras->CurrentCameraIndex(), 0);
    // The way back is due between 0.4 and 0.6 seconds after TimeChangeCamera has passed: the shot
    // is still 0 at the first check and 1 after 0.2 seconds more.
    RunSeconds(cameras->TimeChangeCamera() + 0.4);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);
    EXPECT_EQ(shots[1]->Follow(), &cameraPoint->GetTransform());
}

// Two shots and two targets; each visit counts what it reports.
class CameraFocusTest : public PlayerFixture {
protected:
    struct Visit {
        engine::GameObject* target = nullptr;
        int back = 0;
        int takenOver = 0;
    };

    void SetUp() override {
        PlayerFixture::SetUp();
        BuildCameraRig(2);
        first.target = world.CreateGameObject("First");
        second.target = world.CreateGameObject("Second");
    }

    // The callbacks keep a reference to the visit, so it must outlive the focus; the fixture's
    // members do.
    void FocusOn(Visit& visit) {
        cameras->Focus(
            &visit.target->GetTransform(), 0.5f, [&visit] { ++visit.back; },
            [&visit] { ++visit.takenOver; });
    }

    Visit first;
    Visit second;
};

TEST_F(CameraFocusTest, AFocusTakenOverEndsAtOnceAndOnlyTheLatestHandsTheCameraBack) {
    FocusOn(first);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);
    RunSeconds(0.1);
    FocusOn(second);
    // Checked before another frame runs: the takeover is reported inside the second Focus call.
    EXPECT_EQ(first.takenOver, 1);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 0);
    EXPECT_EQ(shots[0]->Follow(), &second.target->GetTransform());

    // 0.6 seconds outlast the second focus of 0.5. The first one's own end would also have come by
    // now, so its zero count shows that a focus taken over never reports back.
    RunSeconds(0.6);
    EXPECT_FALSE(cameras->IsFocusing());
    EXPECT_EQ(first.back, 0);
    EXPECT_EQ(second.back, 1);
    EXPECT_EQ(second.takenOver, 0);
}

TEST_F(CameraFocusTest, FocusesAskedForInOneFrameMakeOneSwitchToTheLast) {
    FocusOn(first);
    FocusOn(second);
    // Two separate switches would have gone from 0 to 1 and wrapped to 0. Index 1 and an untouched
    // shot 0 show that the second request reused the first one's switch.
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);
    EXPECT_EQ(shots[1]->Follow(), &second.target->GetTransform());
    EXPECT_EQ(shots[0]->Follow(), nullptr);
    EXPECT_EQ(first.takenOver, 1);
    RunSeconds(0.6);
    EXPECT_EQ(first.back + second.back, 1);
}

TEST(AutoSizeCameraTest, FactorIsTheRatioOfTheAspects) {
    // With equal widths the ratio reduces to the heights: 2340 / 1920 = 1.21875.
    EXPECT_FLOAT_EQ(AutoSizeCamera::Factor({1080.0f, 2340.0f}, {1080.0f, 1920.0f}), 1.21875f);
    EXPECT_FLOAT_EQ(AutoSizeCamera::Factor({1920.0f, 1080.0f}, {1920.0f, 1080.0f}), 1.0f);
    // A zero width has no usable aspect, and the factor falls back to 1, which changes nothing.
    EXPECT_FLOAT_EQ(AutoSizeCamera::Factor({0.0f, 1080.0f}, {1920.0f, 1080.0f}), 1.0f);
}

}  // namespace
}  // namespace player_test
