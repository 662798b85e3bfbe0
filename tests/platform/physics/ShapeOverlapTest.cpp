/*
 * Checks the yes-or-no overlap test between boxes, balls and capsules, and the axis-aligned bounds
 * of their world shapes. The fixture's builders go through real colliders on objects in a World,
 * so size, turn and parent scale are applied by the components before a ColliderShape comes out. A
 * table then asks about pairs placed close to contact, in both argument orders. The two random
 * tests leave the world out, build shapes directly and compare them with an answer worked out by
 * brute force, from box corners or from points along a capsule's segment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "platform/core/World.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

class ShapeOverlap : public ::testing::Test {
protected:
    World world;

    // An object at `position` turned `yaw` degrees about Y, optionally under a scaled parent.
    GameObject& Placed(Vector3 position, float yaw = 0, Vector3 parentScale = Vector3::One()) {
        // The parent stays unturned at the origin and passes on nothing but its scale. It is
        // scaled before the child is placed, because scaling it afterwards would carry the child
        // away from the world position asked for.
        GameObject* parent = world.CreateGameObject("Parent");
        parent->GetTransform().SetLocalScale(parentScale);
        GameObject* object = world.CreateGameObject("Shape", &parent->GetTransform());
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(Quaternion::Euler(0, yaw, 0));
        return *object;
    }
    ColliderShape Box(Vector3 position, Vector3 size, float yaw = 0,
                      Vector3 parentScale = Vector3::One()) {
        auto* box = Placed(position, yaw, parentScale).AddComponent<BoxCollider>();
        // Size is the full edge length, so 2 reaches 1 m either side of the centre before the
        // parent's scale is applied.
        box->SetSize(size);
        return box->WorldShape();
    }
    ColliderShape Ball(Vector3 position, float radius, Vector3 parentScale = Vector3::One()) {
        auto* sphere = Placed(position, 0, parentScale).AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere->WorldShape();
    }
    ColliderShape Capsule(Vector3 position, float radius, float height,
                          CapsuleDirection direction = CapsuleDirection::Y, float yaw = 0) {
        auto* capsule = Placed(position, yaw).AddComponent<CapsuleCollider>();
        capsule->SetRadius(radius);
        // Height is the whole length with the round ends included: height 2 and radius 0.5 leave a
        // 1 m segment between the centres of the two ends.
        capsule->SetHeight(height);
        capsule->SetDirection(direction);
        return capsule->WorldShape();
    }
};

TEST_F(ShapeOverlap, PairsOfEveryKindTouchExactlyWhereTheirVolumesMeet) {
    struct Case {
        const char* name;
        // Makers instead of finished shapes, so that each pair is built inside the loop, under the
        // trace that names its case.
        std::function<ColliderShape()> a;
        std::function<ColliderShape()> b;
        bool touch;
    };
    const Vector3 unit{2, 2, 2};
    // A 2 m box turned 45 degrees about Y is a diamond reaching sqrt(2) along x and z; a
    // capsule lying along x turned 45 degrees runs along (1, 0, -1), square to the diagonal.
    const float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {"balls touching",
         [&] {
             return Ball({0, 0, 0}, 1);
         },
         [&] {
             // The centres are 1.5 apart and the radii add up to 1 + 0.5, so exact contact counts
             // as touching; the next case is 0.01 further out.
             return Ball({1.5f, 0, 0}, 0.5f);
         },
         true},
        {"balls apart",
         [&] {
             return Ball({0, 0, 0}, 1);
         },
         [&] {
             return Ball({1.51f, 0, 0}, 0.5f);
         },
         false},
        {"ball grazing a turned box's corner",
         [&] {
             return Box({0, 0, 0}, unit, 45);
         },
         [&] {
             // The ball reaches back to sqrt(2) - 0.01, just inside the corner.
             return Ball({diagonal + 0.09f, 0, 0}, 0.1f);
         },
         true},
        {"ball in a turned box's bounds, off its sides",
         [&] {
             return Box({0, 0, 0}, unit, 45);
         },
         [&] {
             // Inside the bounds, which reach 1.41 on x and z, but the centre is 1.70 from the
             // origin along the diagonal, where the box's side stands at 1. A test on bounds alone
             // would wrongly say yes.
             return Ball({1.2f, 0, 1.2f}, 0.1f);
         },
         false},
        {"boxes: corner into face",
         [&] {
             return Box({0, 0, 0}, unit, 45);
         },
         [&] {
             // The straight box's near face is at sqrt(2) - 0.05, so the corner goes 0.05 into it.
             return Box({diagonal + 0.95f, 0, 0}, unit);
         },
         true},
        {"boxes: bounds overlap, sides do not",
         [&] {
             return Box({0, 0, 0}, unit, 45);
         },
         [&] {
             // The bounds share the strip from 0.49 to 1.41 on both axes. Along the diagonal the
             // centres are 2.69 apart and each box reaches only 1, which leaves a gap.
             return Box({1.9f, 0, 1.9f}, unit, 45);
         },
         false},
        {"boxes stacked face to face",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             // Both faces lie at y = 1 whatever the yaw, so this is exact contact again.
             return Box({0, 2, 0}, unit, 30);
         },
         true},
        {"upright capsule beside a box",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             return Capsule({1.45f, 0, 0}, 0.5f, 2);
         },
         true},
        {"upright capsule beside a box, apart",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             return Capsule({1.9f, 0, 0}, 0.5f, 2);
         },
         false},
        {"upright capsule at a turned box's edge",
         [&] {
             return Box({0, 0, 0}, unit, 45);
         },
         [&] {
             // The capsule of the case before, whose side is at x = 1.4: clear of the straight
             // box's face at 1, but within the turned box's edge at 1.41.
             return Capsule({1.9f, 0, 0}, 0.5f, 2);
         },
         true},
        {"capsule standing above a box",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             // The lowest point is 2.05 - 1 = 1.05, above the top face at 1; in the next case it
             // is 0.95.
             return Capsule({0, 2.05f, 0}, 0.5f, 2);
         },
         false},
        {"capsule's end dipping into a box",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             return Capsule({0, 1.95f, 0}, 0.5f, 2);
         },
         true},
        {"lying capsule across a box corner",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             // The capsule's middle is its nearest point to the box corner at (1, 1), 0.14 away
             // and within the radius of 0.2. At 1.2 in the next case the distance is 0.28.
             return Capsule({1.1f, 0, 1.1f}, 0.2f, 4, CapsuleDirection::X, 45);
         },
         true},
        {"lying capsule past a box corner",
         [&] {
             return Box({0, 0, 0}, unit);
         },
         [&] {
             return Capsule({1.2f, 0, 1.2f}, 0.2f, 4, CapsuleDirection::X, 45);
         },
         false},
        {"crossed capsules",
         [&] {
             return Capsule({0, 0, 0}, 0.25f, 3, CapsuleDirection::X);
         },
         [&] {
             // The two segments pass 0.45 apart at the origin, less than the radii's sum of 0.5.
             return Capsule({0, 0.45f, 0}, 0.25f, 3, CapsuleDirection::Z);
         },
         true},
        {"crossed capsules apart",
         [&] {
             return Capsule({0, 0, 0}, 0.25f, 3, CapsuleDirection::X);
         },
         [&] {
             return Capsule({0, 0.55f, 0}, 0.25f, 3, CapsuleDirection::Z);
         },
         false},
        {"capsule shorter than its width is a ball",
         [&] {
             // A height below twice the radius leaves no segment, yet the radius is kept: the top
             // is at 1, not at 0.25, and meets the other ball's underside at 0.95.
             return Capsule({0, 0, 0}, 1, 0.5f);
         },
         [&] {
             return Ball({0, 1.95f, 0}, 1);
         },
         true},
        {"ball under a parent scaled on x takes the largest axis",
         [&] {
             // The scaled radius is 0.5 * 2 = 1 in all directions, so it meets the other ball
             // along z, 1.9 away. With the z scale of 1 the reach would be 1.5 and they would
             // miss.
             return Ball({0, 0, 0}, 0.5f, {2, 1, 1});
         },
         [&] {
             return Ball({0, 0, 1.9f}, 1);
         },
         true},
        {"box under a parent scaled on x stretches on x",
         [&] {
             return Box({0, 0, 0}, {1, 1, 1}, 0, {3, 1, 1});
         },
         [&] {
             // Half the box on x is 0.5 * 3 = 1.5, and 1.5 + 1 is more than 2.4. On z, below, half
             // stays 0.5, and 0.5 + 1 falls short of 1.6.
             return Ball({2.4f, 0, 0}, 1);
         },
         true},
        {"box under a parent scaled on x stays thin on z",
         [&] {
             return Box({0, 0, 0}, {1, 1, 1}, 0, {3, 1, 1});
         },
         [&] {
             return Ball({0, 0, 1.6f}, 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColliderShape a = c.a();
        const ColliderShape b = c.b();
        EXPECT_EQ(ShapesOverlap(a, b), c.touch);
        EXPECT_EQ(ShapesOverlap(b, a), c.touch) << "the test is symmetric";
    }
}

TEST_F(ShapeOverlap, BoundsHoldTheWholeTurnedOrScaledShape) {
    const Bounds turned = Box({1, 0, 0}, {2, 2, 2}, 45).WorldBounds();
    EXPECT_EQ(turned.Center(), Vector3(1, 0, 0));
    EXPECT_NEAR(turned.Extents().x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.Extents().y, 1.0f, 1e-5f);
    // The segment runs 1 m each way along z and the radius adds 0.5, hence 1.5 on z and 0.5 on the
    // other axes.
    const Bounds lying = Capsule({0, 0, 0}, 0.5f, 3, CapsuleDirection::Z).WorldBounds();
    EXPECT_EQ(lying.min, Vector3(-0.5f, -0.5f, -1.5f));
    EXPECT_EQ(lying.max, Vector3(0.5f, 0.5f, 1.5f));
}

TEST_F(ShapeOverlap, TurnedBoxBoundsTouchItsOuterCornersAtAnyTurn) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int round = 0; round < 100; ++round) {
        const Quaternion turn =
            Quaternion::Euler(unit(random) * 180, unit(random) * 180, unit(random) * 180);
        // Half sizes run from 0.5 to 1.5 on x and y with a thin z, so mixing up the axes changes
        // the result.
        const Vector3 half{1 + unit(random) * 0.5f, 1 + unit(random) * 0.5f, 0.2f};
        const Vector3 centre{unit(random) * 5, unit(random) * 5, unit(random) * 5};
        const Bounds bounds = ColliderShape::Box(centre, turn, half).WorldBounds();
        Vector3 low{1e9f, 1e9f, 1e9f};
        Vector3 high{-1e9f, -1e9f, -1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` pick the signs: 5 is binary 101 and gives +x, -y, +z.
            const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                corner & 4 ? half.z : -half.z};
            const Vector3 world = centre + turn * local;
            low = Vector3::Min(low, world);
            high = Vector3::Max(high, world);
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Equality on both sides, so bounds that are too loose fail just as bounds that cut a
            // corner off.
            EXPECT_NEAR(bounds.min[axis], low[axis], 1e-4f) << "round " << round;
            EXPECT_NEAR(bounds.max[axis], high[axis], 1e-4f) << "round " << round;
        }
    }
}

// Squared distance from a point to a box in the box's frame.
float PointBoxSquared(Vector3 p, Vector3 half) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis on which the point lies within the box adds nothing. For half sizes of 1, the
        // point (3, 0.5, 2) gives 2, 0 and 1, so 5 in all; a point inside gives 0.
        const float out = std::max(0.0f, std::fabs(p[i]) - half[i]);
        sum += out * out;
    }
    return sum;
}

TEST_F(ShapeOverlap, CapsuleAgainstBoxAgreesWithDenseSamplingAtAnyTilt) {
    // Capsules tilted every way against turned boxes; a case is kept only when sampling the
    // segment finely leaves it clear of the contact boundary, so the answer is certain.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int checked = 0;
    for (int round = 0; round < 400; ++round) {
        const Quaternion boxTurn =
            Quaternion::Euler(unit(random) * 180, unit(random) * 180, unit(random) * 180);
        const Vector3 half{0.3f + std::fabs(unit(random)), 0.3f + std::fabs(unit(random)),
                           0.3f + std::fabs(unit(random))};
        const ColliderShape box = ColliderShape::Box({0, 0, 0}, boxTurn, half);
        const Vector3 a{unit(random) * 3, unit(random) * 3, unit(random) * 3};
        const Vector3 b{unit(random) * 3, unit(random) * 3, unit(random) * 3};
        const float radius = 0.1f + 0.5f * std::fabs(unit(random));
        float nearest = 1e9f;
        // The box is centred on the origin, so undoing its turn is enough to bring a point into
        // its frame.
        const Quaternion toBox = Quaternion::Inverse(boxTurn);
        // A segment is at most about 10.4 m long, so samples are under 0.003 m apart and `nearest`
        // is too large by less than that, well within the 0.01 margin below.
        for (int s = 0; s <= 4000; ++s) {
            const Vector3 p = Vector3::LerpUnclamped(a, b, float(s) / 4000);
            nearest = std::min(nearest, std::sqrt(PointBoxSquared(toBox * p, half)));
        }
        if (std::fabs(nearest - radius) < 0.01f) {
            continue;
        }
        ++checked;
        EXPECT_EQ(ShapesOverlap(ColliderShape::Capsule(a, b, radius), box), nearest < radius)
            << "round " << round << ": nearest " << nearest << ", radius " << radius;
    }
    // Keeps the test from passing on a handful of cases should the ranges above change and more
    // rounds be skipped.
    EXPECT_GT(checked, 300);
}

}  // namespace
