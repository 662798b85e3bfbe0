/*
 * Checks that the world values a transform keeps are the same as those composed anew from the
 * local values, and that its change counter moves when it should. Three helpers compose position,
 * rotation and scale up the parent chain, and one function compares them with what the transform
 * reports. The first test applies many kinds of move to a small hierarchy and compares after each;
 * the second makes changes that must leave the counter alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// World values composed afresh from the local values up the chain, as a transform does when
// it keeps nothing.
Vector3 FreshPosition(const Transform& node) {
    // Composes just the last step itself; the parent's TransformPoint supplies the rest of the
    // chain. Rotation and scale below recurse up to the root instead.
    return node.Parent() ? node.Parent()->TransformPoint(node.LocalPosition())
                         : node.LocalPosition();
}

// The parent's rotation stands on the left because quaternion products depend on order. The
// grouping runs from the root down, and since float products are not associative, another grouping
// could differ in the last bits and fail the exact comparison.
Quaternion FreshRotation(const Transform& node) {
    return node.Parent() ? FreshRotation(*node.Parent()) * node.LocalRotation()
                         : node.LocalRotation();
}

// Multiplies axis by axis, so an uneven scale stays a plain vector: a stand of (1, 2, 0.5) doubles
// the height of what it carries and halves its depth.
Vector3 FreshScale(const Transform& node) {
    return node.Parent() ? Vector3::Scale(FreshScale(*node.Parent()), node.LocalScale())
                         : node.LocalScale();
}

// Bit for bit: a kept value must be the very number a fresh composition gives, or a replay
// drifts.
void ExpectKeptValuesAreFresh(const Transform& node, const std::string& step) {
    // The kept value is read before the fresh one is composed, so what the composition reads up
    // the chain cannot influence it. Reading also leaves the transform with up-to-date values,
    // which the next move then has to invalidate.
    const Vector3 position = node.Position();
    const Vector3 fresh = FreshPosition(node);
    EXPECT_TRUE(position.x == fresh.x && position.y == fresh.y && position.z == fresh.z) << step;
    const Quaternion rotation = node.Rotation();
    const Quaternion freshRotation = FreshRotation(node);
    EXPECT_TRUE(rotation.x == freshRotation.x && rotation.y == freshRotation.y &&
                rotation.z == freshRotation.z && rotation.w == freshRotation.w)
        << step;
    const Vector3 scale = node.LossyScale();
    const Vector3 freshScale = FreshScale(node);
    EXPECT_TRUE(scale.x == freshScale.x && scale.y == freshScale.y && scale.z == freshScale.z)
        << step;
}

// A shelf on a stand in the mart, and a second stand beside it.
struct Chain {
    // Members are initialised in the order they are declared, so the world must come first and
    // each parent before its children.
    World world;
    Transform& mart = world.CreateGameObject("Mart")->GetTransform();
    Transform& stand = world.CreateGameObject("Stand", &mart)->GetTransform();
    Transform& shelf = world.CreateGameObject("Shelf", &stand)->GetTransform();
    Transform& otherStand = world.CreateGameObject("OtherStand", &mart)->GetTransform();

    // The turned mart, the unevenly scaled stand and the shelf turned about two axes make
    // rotation, scale and offset all matter in the composed values.
    Chain() {
        mart.SetLocalPosition({3.0f, 0.0f, -2.0f});
        mart.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        stand.SetLocalPosition({1.5f, 0.2f, 0.7f});
        stand.SetLocalScale({1.0f, 2.0f, 0.5f});
        shelf.SetLocalPosition({0.3f, 1.1f, -0.4f});
        shelf.SetLocalEulerAngles({0.0f, -45.0f, 10.0f});
        otherStand.SetLocalPosition({-2.0f, 0.0f, 1.0f});
        otherStand.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
};

TEST(TransformTest, KeptWorldValuesFollowEveryMoveAboveAndOfTheTransform) {
    // One kind of move, with a step value so that the same move can be repeated with different
    // numbers. For the cases that change a parent, step 1 moves the transform away and step 2
    // brings it back.
    struct Case {
        const char* name;
        std::function<void(Chain&, float)> move;
    };
    const std::vector<Case> cases = {
        {"the mart moves",
         [](Chain& c, float step) {
             c.mart.SetLocalPosition({step, 0.0f, 2.0f * step});
         }},
        {"the mart turns",
         [](Chain& c, float step) {
             // Rotate adds to the present turn, so step 1 followed by step 2 gives 10 and then
             // another 20 degrees, unlike the setters, which reach the same state each time.
             c.mart.Rotate({0.0f, 10.0f * step, 0.0f});
         }},
        {"the stand grows",
         [](Chain& c, float step) {
             c.stand.SetLocalScale({step, 1.0f, 2.0f});
         }},
        {"the stand is placed in the world",
         [](Chain& c, float step) {
             // The target is given in world space, so the stand's local position has to be worked
             // out through the moved and turned mart.
             c.stand.SetPosition({step, 1.0f, -step});
         }},
        {"the stand is turned in the world",
         [](Chain& c, float step) {
             c.stand.SetEulerAngles({0.0f, 20.0f * step, 0.0f});
         }},
        {"the shelf itself moves",
         [](Chain& c, float step) {
             c.shelf.Translate({step, 0, 0});
         }},
        {"the shelf goes to the other stand, keeping its place",
         [](Chain& c, float step) { c.shelf.SetParent(step < 1.5f ? &c.otherStand : &c.stand); }},
        {"the shelf goes to the other stand, keeping its local values",
         [](Chain& c, float step) {
             // Passing false keeps the local values, so the shelf jumps to a new place in the
             // world. In the case before this one it stays where it is and its local values change
             // instead.
             c.shelf.SetParent(step < 1.5f ? &c.otherStand : &c.stand, false);
         }},
        {"the stand leaves the mart",
         [](Chain& c, float step) { c.stand.SetParent(step < 1.5f ? nullptr : &c.mart, false); }}};
    for (const Case& c : cases) {
        // Each case gets a new hierarchy, so no move builds on what an earlier case left behind.
        Chain chain;
        ExpectKeptValuesAreFresh(chain.shelf, std::string(c.name) + ", before");
        // The counter must change in every case, even when the shelf changes its parent but keeps
        // its place.
        const std::uint32_t changesBefore = chain.shelf.WorldChanges();
        c.move(chain, 1.0f);
        EXPECT_NE(chain.shelf.WorldChanges(), changesBefore) << c.name;
        ExpectKeptValuesAreFresh(chain.shelf, std::string(c.name) + ", read after one move");
        // A second move right after the read, then two moves without a read in between.
        c.move(chain, 2.0f);
        ExpectKeptValuesAreFresh(chain.shelf, std::string(c.name) + ", after a second move");
        // The first of these moves leaves the kept values out of date and the second arrives while
        // they still are. The comparison fails if that second change gets lost.
        c.move(chain, 1.0f);
        c.move(chain, 2.0f);
        ExpectKeptValuesAreFresh(chain.shelf, std::string(c.name) + ", after two unread moves");
    }
}

TEST(TransformTest, AMoveBelowOrBesideOrOfTheSameValuesLeavesTheWorldPoseStanding) {
    Chain chain;
    const std::uint32_t standChanges = chain.stand.WorldChanges();
    // None of these may touch the stand's counter: the shelf is its child, the other stand is its
    // sibling, and the remaining calls write back values that are already set, including one on
    // its parent.
    chain.shelf.SetLocalPosition({9.0f, 9.0f, 9.0f});
    chain.otherStand.Rotate({0.0f, 15.0f, 0.0f});
    chain.stand.SetLocalPosition(chain.stand.LocalPosition());
    chain.stand.SetLocalRotation(chain.stand.LocalRotation());
    chain.stand.SetLocalScale(chain.stand.LocalScale());
    chain.mart.SetLocalPosition(chain.mart.LocalPosition());
    EXPECT_EQ(chain.stand.WorldChanges(), standChanges);

    chain.stand.SetLocalPosition({-0.0f, 0.2f, 0.7f});
    // Restores exactly the position the constructor gave. The counter must differ all the same, so
    // it records that changes took place and does not compare the end state with the start.
    chain.stand.SetLocalPosition({1.5f, 0.2f, 0.7f});
    EXPECT_NE(chain.stand.WorldChanges(), standChanges)
        << "back where it stood, but it moved in between";
}

}  // namespace
