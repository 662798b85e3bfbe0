/*
 * Checks the ready-made tweens for jumps, shakes, rotations, paths and widget properties by
 * sampling their targets at chosen frames. Most tests start a tween on an object of the fixture's
 * world, step to a quarter or half of its duration and compare with a value worked out by hand,
 * then step past the end. Linear easing is set where a midway value is compared, so that the share
 * of time elapsed equals the share of the motion done. The shake test instead records whole runs
 * in separate worlds to compare seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WidgetShortcuts.h"

using namespace engine;

namespace {

// Compares with plain float equality and no tolerance, for tweens that must land on their end
// value itself and not just near it. Separate checks show which axis is off.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

class TweenJump : public TweenFixture {};
class TweenShake : public TweenFixture {};
class TweenRotate : public TweenFixture {};
class TweenPath : public TweenFixture {};
class TweenWidget : public TweenFixture {};

TEST_F(TweenJump, LevelJumpsPeakAtTheirPowerOncePerJumpAndLandExactly) {
    struct Case {
        int numJumps;
        int peaks;
    };
    // Zero jumps is treated as one, so it must show one peak as well.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.numJumps);
        Transform& jumper = MakeTransform({1, 0.5f, 0});
        DOJump(jumper, {5, 0.5f, 2}, 2, c.numJumps, 1);
        // The start height goes in first so that the first frame's sample has a left neighbour in
        // the peak count.
        std::vector<float> heights{0.5f};
        // One second is 60 frames; the extra one lets the jump land even if the summed steps round
        // short.
        for (int i = 0; i < 61; ++i) {
            Frames(1);
            heights.push_back(jumper.Position().y);
        }
        int peaks = 0;
        for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
            // Strictly above the left neighbour but at least level with the right one, so a flat
            // top is counted once: in 2.4, 2.5, 2.5, 2.4 the first 2.5 is a peak and the second is
            // not.
            peaks += heights[i] > heights[i - 1] && heights[i] >= heights[i + 1] ? 1 : 0;
        }
        EXPECT_EQ(peaks, c.peaks);
        const float top = *std::max_element(heights.begin(), heights.end());
        // Both ends lie at 0.5 and the power is 2, so the top is 2.5. The lower tolerance is wide
        // because a frame may fall beside the peak; going above it is held to rounding error.
        EXPECT_NEAR(top, 2.5f, 0.02f) << "the power above the straight line";
        EXPECT_LE(top, 2.5f + 1e-5f);
        ExpectExactly(jumper.Position(), {5, 0.5f, 2});
    }
}

TEST_F(TweenJump, SlopedJumpLandsExactlyOnItsEndWhenTheSequenceCompletes) {
    Transform& jumper = MakeTransform({1, 0.25f, 3});
    int completedFrame = 0;
    DOJump(jumper, {4.3f, 1.7f, -2.1f}, 5, 1, 0.5f).OnComplete([&] {
        completedFrame = FrameNumber();
    });
    // Frame 15 is the middle of the jump, where the straight line is at (0.25 + 1.7) / 2 = 0.975.
    // A height above 1.7 can therefore come just from the arc.
    Frames(15);
    EXPECT_GT(jumper.Position().y, 1.7f) << "arcs above both ends";
    Frames(20);
    EXPECT_EQ(completedFrame, 30);
    ExpectExactly(jumper.Position(), {4.3f, 1.7f, -2.1f});
}

// Runs one shake in a world of its own, so that two traces differ in nothing but the seed. The
// shake ends after 30 frames and the trace has 40, which leaves the object at rest in the last
// entries.
std::vector<Vector3> ShakeTrace(std::uint64_t seed) {
    WorldSettings settings;
    settings.seed = seed;
    World world(settings);
    Transform& shaken = world.CreateGameObject("Shaken")->GetTransform();
    shaken.SetLocalPosition({1, 2, 3});
    DOShakePosition(shaken, 0.5f, 0.3f);
    std::vector<Vector3> trace;
    for (int i = 0; i < 40; ++i) {
        world.Frame(1.0 / 60.0);
        trace.push_back(shaken.LocalPosition());
    }
    return trace;
}

TEST_F(TweenShake, ShakeStaysWithinItsStrengthEndsAtTheStartAndRepeatsUnderASeed) {
    const std::vector<Vector3> trace = ShakeTrace(7);
    float widest = 0;
    for (const Vector3& p : trace) {
        widest = std::max(widest, Vector3::Distance(p, {1, 2, 3}));
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_LE(widest, 0.3f + 1e-5f);
    ExpectExactly(trace.back(), {1, 2, 3});

    const std::vector<Vector3> again = ShakeTrace(7);
    const std::vector<Vector3> other = ShakeTrace(8);
    // Equal seeds must agree on each frame, but one differing frame is enough for unequal seeds,
    // since both traces end at the same resting place.
    bool same = true;
    bool differs = false;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        same = same && trace[i].x == again[i].x && trace[i].y == again[i].y &&
               trace[i].z == again[i].z;
        differs = differs || !(trace[i] == other[i]);
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);

    LogCapture log;
    EXPECT_FALSE(DOShakePosition(MakeTransform(), 0).IsActive());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << "a shake of no length is a tuning mistake";
    // 'Moved' is the name MakeTransform gives its objects, so the warning tells which object was
    // meant.
    EXPECT_NE(log.lines.front().second.find("'Moved'"), std::string::npos);
}

TEST_F(TweenRotate, FastModeTurnsEachAxisTheShortWay) {
    struct Case {
        const char* name;
        float startYaw;
        float endYaw;
        RotateMode mode;
        float quarterYaw;
    };
    // The quarter yaw is the start plus a quarter of the turn. From 350 to 10 the short way is
    // +20, giving 355; from 0 to 270 it is -90, giving -22.5 or 337.5; 400 wraps to 40, giving 10.
    // Beyond 360 the full 720 is kept, giving 180.
    const std::vector<Case> cases = {
        {"350 to 10 turns forward through 0", 350, 10, RotateMode::Fast, 355},
        {"10 to 350 turns back through 0", 10, 350, RotateMode::Fast, 5},
        {"0 to 270 turns -90", 0, 270, RotateMode::Fast, 337.5f},
        {"an end above 360 is taken modulo 360", 0, 400, RotateMode::Fast, 10},
        {"beyond-360 mode turns the raw difference", 0, 720, RotateMode::FastBeyond360, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& turned = MakeTransform();
        turned.SetEulerAngles({0, c.startYaw, 0});
        DORotate(turned, {0, c.endYaw, 0}, 1, c.mode).SetEase(Ease::Linear);
        Frames(15);
        // Measures the angle between the rotations, because one rotation can be written as several
        // sets of Euler angles.
        EXPECT_LT(Quaternion::Angle(turned.Rotation(), Quaternion::Euler(0, c.quarterYaw, 0)),
                  0.05f);
        Frames(45);
        EXPECT_LT(Quaternion::Angle(turned.Rotation(), Quaternion::Euler(0, c.endYaw, 0)), 0.05f);
    }
}

TEST_F(TweenRotate, AdditiveModesTurnAboutTheirAxesFromTheStartRotation) {
    // A part tipped 90 degrees about x: its own z axis is the world's -y, so a local-axis spin
    // and a world-axis spin of the same turn end in different places.
    const Quaternion tipped = Quaternion::Euler(90, 0, 0);
    struct Case {
        const char* name;
        RotateMode mode;
        Vector3 turn;
        Quaternion expectedAtHalf;
    };
    // Half the turn is done at the sample. A world-axis turn multiplies on the left of the start
    // rotation, an own-axis turn on the right. For 540 the half is 270; had the turn been wrapped
    // to 180, it would be 90.
    const std::vector<Case> cases = {
        {"world axes",
         RotateMode::WorldAxisAdd,
         {0, 0, 180},
         Quaternion::AngleAxis(90, Vector3::Forward()) * tipped},
        {"own axes",
         RotateMode::LocalAxisAdd,
         {0, 0, 180},
         tipped * Quaternion::AngleAxis(90, Vector3::Forward())},
        {"a turn beyond 360 is not wrapped",
         RotateMode::WorldAxisAdd,
         {0, 0, 540},
         Quaternion::AngleAxis(270, Vector3::Forward()) * tipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& turned = MakeTransform();
        turned.SetRotation(tipped);
        DORotate(turned, c.turn, 1, c.mode).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_LT(Quaternion::Angle(turned.Rotation(), c.expectedAtHalf), 0.05f);
    }
}

TEST_F(TweenRotate, LoopingFullAdditiveTurnStartsEachLoopWhereTheLastEnded) {
    Transform& spun = MakeTransform();
    spun.SetEulerAngles({0, 0, 30});
    DORotate(spun, {0, 0, 360}, 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
    // A quarter of the turn adds 90 to the starting 30. After the full second the object is back
    // at 30, and one more frame adds 360 / 60 = 6 degrees.
    Frames(15);
    EXPECT_LT(Quaternion::Angle(spun.Rotation(), Quaternion::Euler(0, 0, 120)), 0.05f);
    Frames(45);
    EXPECT_LT(Quaternion::Angle(spun.Rotation(), Quaternion::Euler(0, 0, 30)), 0.05f)
        << "a whole turn per loop";
    Frames(1);
    EXPECT_LT(Quaternion::Angle(spun.Rotation(), Quaternion::Euler(0, 0, 36)), 0.05f)
        << "the next loop goes on forward, not back through the turn";
}

TEST_F(TweenPath, PathMovesAtConstantSpeedFromTheCurrentPosition) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 atQuarter;
        Vector3 atHalf;
    };
    // Waypoints (0,0,0) -> (1,0,0) -> (1,3,0): 4 units, or 5 with (-1,0,0) put in front.
    const std::vector<Case> cases = {
        {"starting on the first waypoint", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
        {"starting elsewhere prepends the position", {-1, 0, 0}, {0.25f, 0, 0}, {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& walker = MakeTransform(c.start);
        DOPath(walker, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_LT(Vector3::Distance(walker.Position(), c.atQuarter), 1e-4f);
        Frames(15);
        EXPECT_LT(Vector3::Distance(walker.Position(), c.atHalf), 1e-4f);
        Frames(30);
        ExpectExactly(walker.Position(), {1, 3, 0});
    }
}

// Stand-ins for the UI widgets: just the properties the tween templates reach.
class FakeRect : public Component {
public:
    Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 value) { anchored = value; }
    float FillAmount() const { return fill; }
    void SetFillAmount(float value) { fill = value; }

private:
    Vector2 anchored;
    float fill = 0;
};

class FakeTinted : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

private:
    Color color = Color::White();
};

TEST_F(TweenWidget, WidgetTweensReachTheirEndsAndFadeTouchesOnlyAlpha) {
    GameObject* panel = world.CreateGameObject("Panel");
    auto* rect = panel->AddComponent<FakeRect>();
    auto* tinted = panel->AddComponent<FakeTinted>();
    DOAnchorPos(*rect, {100, -50}, 0.5f);
    DOFillAmount(*rect, 2, 0.5f);
    DOFade(*tinted, 0, 0.5f);
    Frames(10);
    // Keeps the current alpha and changes the other channels, a third of the way into the fade. A
    // fade that wrote back the colour it started from would bring back the white and fail the last
    // check.
    tinted->SetColor({0.2f, 0.4f, 0.6f, tinted->GetColor().a});  // recoloured mid-fade
    Frames(20);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, -50));
    EXPECT_EQ(rect->FillAmount(), 1.0f) << "fill ends are clamped to [0, 1]";
    EXPECT_EQ(tinted->GetColor(), Color(0.2f, 0.4f, 0.6f, 0));
}

}  // namespace
