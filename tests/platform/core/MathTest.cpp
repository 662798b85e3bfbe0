/*
 * Pins the numeric conventions of the scalar helpers and the two vector types: how halves round,
 * which way angles wrap, where interpolation clamps, and what zero-length input gives. Expected
 * values are small enough to work out by hand. The vector tests compare with the types' own
 * approximate equality, which has a test of its own here; the scalar tests choose exact or
 * tolerant comparison case by case.
 */
#include <gtest/gtest.h>

#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace engine {
namespace {

// A half goes to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Rounding halves
// away from zero would give 1, 2 and 3.
TEST(MathfTest, RoundingSendsHalvesToEven) {
    struct Case {
        float value;
        int rounded;
    };
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        // The float version must follow the same rule as the integer one.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
    // Floor goes towards minus infinity, where a plain cast to int would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test on the value gives 1 where a test on the
    // sign bit would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // The result is target minus current, brought into the half turn on either side. From 10 to
    // 350 the difference is 340, less 360 is -20. An exact half turn comes out as +180, also from
    // 540.
    const Case cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},
                          {0.0f, 540.0f, 180.0f},  {-90.0f, 90.0f, 180.0f}, {720.0f, 0.0f, 0.0f},
                          {0.0f, -13.0f, -13.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta)
            << c.current << " -> " << c.target;
    }
    // The result is current plus a share of the short delta and is not wrapped back: 350 + 20 *
    // 0.5 = 360. A factor of 3 is clamped to 1, giving 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f);
}

TEST(MathfTest, RepeatAndPingPongFoldIntoTheirRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Negative input wraps up from the top of the range, unlike fmod, which would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The length itself is outside the range and folds to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);
    // PingPong goes up and back down in a cycle of twice the length: 4 is 1 past the turn at 3, so
    // 2, and 6.5 is 0.5 into the next cycle.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(6.5f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
}

TEST(MathfTest, InterpolationClampsWhereTheEnginesDo) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Reversed bounds work too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // Equal bounds would divide by zero, so the answer is fixed at 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    // The step is given as a positive size; the direction comes from the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.3f), -0.3f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-2.0f, 0.0f, 5.0f), 0.0f);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A gap of 0.5 is tiny next to a million, while the gap of 0.000001 below is too large next to
    // zero.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(VectorTest, EqualityIsApproximate) {
    // A gap of about 0.000001 counts as equal and 0.0001 does not. Other tests rely on this, as
    // EXPECT_EQ on vectors uses the same operator.
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.000001f));
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0001f));
    EXPECT_EQ(Vector2(1.0f, 2.0f), Vector2(1.000001f, 2.0f));
    EXPECT_NE(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0001f));
}

TEST(VectorTest, NormalizingKeepsZeroAtZero) {
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // A length this small counts as zero, which avoids blowing rounding noise up into a unit
    // direction.
    EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(0.0f, 3.0f, 4.0f).Normalized(), Vector3(0.0f, 0.6f, 0.8f));
    Vector2 v(3.0f, 4.0f);
    v.Normalize();
    EXPECT_EQ(v, Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
}

TEST(VectorTest, AnglesAreDegreesSignedByHandedness) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    // A zero vector has no direction, so the angle is defined as 0 and not NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // Left-handed, Y up: turning from forward to right is a positive yaw.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()),
                    -90.0f);
    // In two dimensions counter-clockwise is positive: from right to up is +90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1.0f, 1.0f), Vector2::Right()), 45.0f, 1e-4f);
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    // Swapping the operands flips the sign, so the order of arguments matters to callers.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Up()), Vector3::Left());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(VectorTest, MovingAndClampingNeverOvershoot) {
    const Vector3 from(0.0f, 0.0f, 0.0f);
    const Vector3 to(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 4.0f), Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(Vector3::MoveTowards(from, to, 40.0f), to);
    // Start and target coincide, so there is no direction to divide out; the target must come
    // back.
    EXPECT_EQ(Vector3::MoveTowards(to, to, 1.0f), to);
    // The distance is 5, so a step of 2.5 covers half of it.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), Vector2(3.0f, 4.0f), 2.5f),
              Vector2(1.5f, 2.0f));
    // Length 10 is scaled down to 5 with the direction kept; the shorter vector below is left as
    // it is.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 6.0f, 8.0f), 5.0f), Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 0.6f, 0.8f), 5.0f), Vector3(0.0f, 0.6f, 0.8f));
    EXPECT_EQ(Vector3::Lerp(from, to, 1.5f), to);
    EXPECT_EQ(Vector3::LerpUnclamped(from, to, 1.5f), Vector3(0.0f, 0.0f, 15.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2::One(), -1.0f), Vector2::Zero());
}

TEST(VectorTest, ProjectionSplitsAVectorIntoNormalAndPlaneParts) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // Deliberately not of unit length: the dot product 8 over the squared length 4 gives 2, and 2
    // times the normal is (0, 4, 0).
    const Vector3 normal(0.0f, 2.0f, 0.0f);
    EXPECT_EQ(Vector3::Project(v, normal), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, normal), Vector3(3.0f, 0.0f, 5.0f));
    // A zero normal projects to zero, which leaves the whole vector as the plane part.
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(VectorTest, ComponentWiseOperations) {
    const Vector3 a(1.0f, -2.0f, 3.0f);
    const Vector3 b(-1.0f, 5.0f, 2.0f);
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-1.0f, -10.0f, 6.0f));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(-1.0f, -2.0f, 2.0f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(1.0f, 5.0f, 3.0f));
    EXPECT_EQ(Vector2::Min(Vector2(1.0f, 4.0f), Vector2(2.0f, 3.0f)), Vector2(1.0f, 3.0f));
    EXPECT_EQ(a[0] + a[1] + a[2], 2.0f);
    // Converting to two dimensions drops z, and converting back fills it with 0.
    EXPECT_EQ(Vector2(a), Vector2(1.0f, -2.0f));
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace engine
