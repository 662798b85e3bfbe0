/*
 * Checks rotations mainly by what they do to known directions, since one rotation can be written
 * as different Euler angles and as two opposite quaternions. Tests with a known rotation build it
 * from angles and compare quaternions with the type's own equality, which is approximate and
 * ignores overall sign. Rotated vectors go through Near, whose tolerance is wider than the vector
 * equality. Degenerate input, such as zero vectors, the poles and opposite directions, is covered
 * beside the ordinary cases.
 */
#include "platform/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {
namespace {

// Vector equality within a tolerance fit for rotated unit vectors.
::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // The bound is on the distance between the two points, not on each component by itself.
    if (Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // Prints both vectors, so a failing row in a table of cases can be told apart.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(QuaternionTest, EulerAxesFollowTheLeftHandedConvention) {
    struct Case {
        Vector3 euler, input, output;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // positive yaw turns right
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // positive pitch looks down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // positive roll lifts the right
        {{0, -13, 0},
         Vector3::Forward(),
         Vector3(std::sin(-13.0f * Mathf::Deg2Rad), 0.0f, std::cos(-13.0f * Mathf::Deg2Rad))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.output))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Products apply from right to left, so the roll about Z acts first, then the pitch about X,
    // then the yaw about Y.
    const Quaternion composed = Quaternion::AngleAxis(45.0f, Vector3::Up()) *
                                Quaternion::AngleAxis(30.0f, Vector3::Right()) *
                                Quaternion::AngleAxis(60.0f, Vector3::Forward());
    EXPECT_EQ(Quaternion::Euler(30.0f, 45.0f, 60.0f), composed);
    const Vector3 point(1.0f, 2.0f, 3.0f);
    // The brackets turn the point one axis at a time, which checks that composing quaternions
    // agrees with applying them in turn.
    const Vector3 stepwise = Quaternion::AngleAxis(45.0f, Vector3::Up()) *
                             (Quaternion::AngleAxis(30.0f, Vector3::Right()) *
                              (Quaternion::AngleAxis(60.0f, Vector3::Forward()) * point));
    EXPECT_TRUE(Near(Quaternion::Euler(30.0f, 45.0f, 60.0f) * point, stepwise));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoTheZeroTo360Range) {
    struct Case {
        Vector3 input, expected;
    };
    // Negative angles come back with a full turn added, so -13 reads as 347, and 370 loses one to
    // read as 10. The pitches stay within 90 degrees of level, where the angles that went in can
    // be recovered.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 200, 10}, {30, 200, 10}},
        {{-30, -13, -5}, {330, 347, 355}},
        {{10, 370, 0}, {10, 10, 0}},
        {{80, 45, 120}, {80, 45, 120}},
        {{-89, 0, 270}, {271, 0, 270}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.input).EulerAngles();
        // Angles are compared as plain numbers in degrees, so 360 in place of 0 would fail. The
        // tolerance is wider for the loss in converting both ways.
        EXPECT_TRUE(Near(angles, c.expected, 2e-2f))
            << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0f);
            // The upper end is excluded: a full turn has to read as 0.
            EXPECT_LT(angles[axis], 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerAnglesDescribeTheSameRotationAtAndBeyondThePoles) {
    // At a pitch of 90 yaw and roll turn about the same line, and a pitch of 100 can equally be
    // written as 80 with yaw and roll turned half round. The angles may therefore differ from the
    // input, and the rotations are compared instead.
    for (Vector3 input :
         {Vector3(90, 30, 0), Vector3(-90, 0, 40), Vector3(100, 20, 5), Vector3(180, 0, 0)}) {
        const Quaternion rotation = Quaternion::Euler(input);
        EXPECT_EQ(Quaternion::Euler(rotation.EulerAngles()), rotation)
            << "Euler(" << input.x << ", " << input.y << ", " << input.z << ")";
    }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up;
    };
    // Several directions are not of unit length and several ups are not perpendicular to forward,
    // so the function has to deal with both itself.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}}, {{0, -3, 1}, {0, 1, 0}}, {{2, 0, 1}, {1, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion look = Quaternion::LookRotation(c.forward, c.up);
        // The part of up that is perpendicular to forward is the closest the rotated up can get.
        // For forward (1, 1, 1) it points along (-1, 2, -1).
        const Vector3 expectedUp = Vector3::ProjectOnPlane(c.up, c.forward).Normalized();
        EXPECT_TRUE(Near(look * Vector3::Forward(), c.forward.Normalized()));
        EXPECT_TRUE(Near(look * Vector3::Up(), expectedUp));
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3(0, 0, 1)), Quaternion::Identity());
    // Without a direction to face, the result falls back to no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotationAlongUpStillFacesForward) {
    // Up has no part perpendicular to these directions, so the roll is not determined and just the
    // forward direction is checked.
    for (Vector3 forward : {Vector3::Up(), Vector3::Down()}) {
        const Quaternion look = Quaternion::LookRotation(forward, Vector3::Up());
        EXPECT_TRUE(Near(look * Vector3::Forward(), forward));
    }
}

TEST(QuaternionTest, AngleTreatsNegatedQuaternionAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(10.0f, 50.0f, 20.0f);
    // Negating all four components gives the same rotation, so a plain comparison of components
    // would wrongly report a difference.
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_EQ(q, negated);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f,
                1e-3f);
    // The short way crosses the half turn: from 170 to 190, which is -170, is 20 degrees and not
    // 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0)),
                20.0f, 1e-3f);
    // The tolerance of the equality must stay tight enough to tell a single degree apart.
    EXPECT_NE(Quaternion::Identity(), Quaternion::Euler(0, 1, 0));
}

TEST(QuaternionTest, InterpolationTakesTheShortWayAndClamps) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // The dot product with the negated end is negative. Unless one side is flipped first, the
    // halfway point would lie on the long way round, at -135 degrees of yaw.
    EXPECT_EQ(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    // Unclamped, a factor of 2 carries on past the end by another 90 degrees.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::Lerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Lerp(a, b, -1.0f), a);
    // Slerp moves at an even angular speed; a normalised lerp does not.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-2f);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 100, 0);
    // The two are 90 degrees apart, so a step of 30 covers a third of the way, from yaw 10 to 40.
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_EQ(step, Quaternion::Euler(0, 40, 0));
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 500.0f), to);
    // No angle is left to cover here, so the step must not be divided by it.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(QuaternionTest, FromToRotationMapsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // The last three rows are exact opposites, where the cross product is zero and gives no axis;
    // any perpendicular axis will do. Lengths do not matter, as (0, 0, -5) shows.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-2, 0, 1}}, {{0, 0, 1}, {0, 0, 1}},
        {{0, 0, 1}, {0, 0, -5}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion rotation = Quaternion::FromToRotation(c.from, c.to);
        // Checks where the direction lands and not the quaternion itself, since the choice of axis
        // is open for opposites.
        EXPECT_TRUE(Near(rotation * c.from.Normalized(), c.to.Normalized()));
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25.0f, -60.0f, 140.0f);
    const Vector3 point(3.0f, -1.0f, 2.0f);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * point), point));
    // A quaternion of length zero cannot be scaled to unit length and becomes the identity.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
}

TEST(QuaternionTest, AngleAxisRoundTripsThroughToAngleAxis) {
    // The axis has length √2 on purpose: it must be normalised going in, and comes back out at
    // unit length.
    const Quaternion q = Quaternion::AngleAxis(70.0f, Vector3(1, 1, 0));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));
    // A zero axis defines no turn, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
