/*
 * Checks which colliders the physics world finds touching: through a direct sphere query, through
 * trigger events for copies of a template, and by comparing the grid's pairs with a plain test of
 * each pair. Trigger events reach the tests through recorders that write lines into the fixture's
 * shared log during a step. The sphere query needs no step and has to use the positions of the
 * moment.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TriggerFixture.h"
#include "platform/physics/ShapeOverlap.h"

using namespace engine;

namespace {

class PhysicsQuery : public TriggerFixture {};

// Keeps the order of the list, so comparing names also checks the order in which the query returns
// them.
std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->GetGameObject().Name());
    }
    return names;
}

TEST_F(PhysicsQuery, OverlapSphereFindsEnabledCollidersTouchingItWhereTheyStandNow) {
    Zone("Zone", {0, 0, 0});
    // The query sphere spans x from -0.5 to 1.5 and this box begins at 1.4, so they overlap by
    // only 0.1 m.
    Box(Object("Shelf", {1.9f, 0, 0}), {1, 1, 1}, false);
    GameObject& moved = Object("Moved", {50, 0, 0});
    Sphere(moved, 0.5f, false);
    // This one and the inactive one below stand well inside the query sphere, so only their state
    // can keep them out of the result.
    Sphere(Object("Disabled", {0, 0, 0}), 0.5f, false).SetEnabled(false);
    GameObject& inactive = Object("Inactive", {0, 0, 0});
    Sphere(inactive, 0.5f, false);
    inactive.SetActive(false);
    Sphere(Object("Far", {4, 0, 0}), 0.5f, false);
    // The step runs while the moved sphere is still at x = 50, so an answer taken from that step
    // would miss it.
    Steps(1);
    // With radius 0.5 it now reaches x = -0.4, 0.1 m into the query sphere.
    moved.GetTransform().SetPosition({-0.9f, 0, 0});  // no step since

    EXPECT_EQ(NamesOf(PhysicsWorld::OverlapSphere(world, {0.5f, 0, 0}, 1.0f)),
              (std::vector<std::string>{"Zone", "Shelf", "Moved"}));
    EXPECT_TRUE(PhysicsWorld::OverlapSphere(world, {0, 10, 0}, 1.0f).empty());
    World empty;
    EXPECT_TRUE(PhysicsWorld::OverlapSphere(empty, {0, 0, 0}, 1.0f).empty());
}

TEST_F(PhysicsQuery, CollidersOfATemplateTakePartOnlyInTheirCopies) {
    Zone("Zone", {0, 0, 0});
    GameObject* prefab = world.CreateTemplateObject("Customer");
    prefab->AddComponent<Rigidbody>();
    Sphere(*prefab, 0.5f, false);
    Record(*prefab);
    Steps(1);
    // The template has a body, a collider and a recorder, yet a step must not report it against
    // the zone.
    EXPECT_TRUE(log.empty());
    GameObject* copy = world.Instantiate(*prefab, {0.5f, 0, 0}, Quaternion::Identity());
    copy->GetComponent<TriggerRecorder>()->log = &log;  // not a stored field, so not copied
    Steps(1);
    // Each side of the contact gets its own event, so both directions are looked up.
    EXPECT_EQ(Count("Zone", "enter", "Customer(Clone)"), 1);
    EXPECT_EQ(Count("Customer(Clone)", "enter", "Zone"), 1);
    // The zone and the copy; the template's own collider is not counted.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 2u);
}

// The broad phase may only skip pairs that cannot touch: on random floors, every cell size
// reports exactly the pairs that testing every pair with every rule finds.
TEST_F(PhysicsQuery, GridFindsTheSamePairsAsTestingEveryPair) {
    // A fixed seed repeats the same sequence on each run. It is drawn on across all sizes and
    // floors, so each floor gets a different layout.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spread(-15.0f, 15.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The sizes run from cells smaller than most colliders to cells that hold several of them.
    for (const float cellSize : {0.5f, 2.0f, 7.0f}) {
        for (int floor = 0; floor < 4; ++floor) {
            SCOPED_TRACE("cells of " + std::to_string(cellSize) + ", floor " +
                         std::to_string(floor));
            World caseWorld;
            // Set before any collider exists in this world.
            PhysicsWorld::Of(caseWorld).SetCellSize(cellSize);
            // The log belongs to the fixture and outlives each world, so lines from the previous
            // floor must go.
            log.clear();
            std::vector<Collider*> colliders;
            std::vector<GameObject*> bodies;
            for (int i = 0; i < 170; ++i) {
                // The first 150 objects stand still without a body; the last 20 get one.
                const bool moving = i >= 150;
                // The number makes each name unique, which matters because pairs are compared by
                // name.
                GameObject* object =
                    caseWorld.CreateGameObject((moving ? "B" : "S") + std::to_string(i));
                object->GetTransform().SetPosition({spread(random), 0, spread(random)});
                object->GetTransform().SetEulerAngles({0, unit(random) * 360, 0});
                if (moving) {
                    object->AddComponent<Rigidbody>();
                    bodies.push_back(object);
                }
                // One draw picks the shape: 40 % boxes, 30 % spheres and 30 % capsules, of which
                // half stand upright and half lie along x.
                const float kind = unit(random);
                Collider* collider = nullptr;
                if (kind < 0.4f) {
                    // Can be true only for 0, 37, 74, 111 and 148, and takes effect only if that
                    // object is a box. At 20 m it spans 40 cells of 0.5 m.
                    const bool wide = i % 37 == 0;  // now and then a zone many cells across
                    collider =
                        &Box(*object,
                             {wide ? 20.0f : 0.3f + 2 * unit(random), 1, 0.3f + 2 * unit(random)},
                             unit(random) < 0.6f);
                } else if (kind < 0.7f) {
                    collider = &Sphere(*object, 0.2f + unit(random), unit(random) < 0.6f);
                } else {
                    auto* capsule = object->AddComponent<CapsuleCollider>();
                    capsule->SetRadius(0.2f + 0.5f * unit(random));
                    capsule->SetHeight(2);
                    capsule->SetDirection(kind < 0.85f ? CapsuleDirection::Y : CapsuleDirection::X);
                    capsule->SetIsTrigger(unit(random) < 0.6f);
                    collider = capsule;
                }
                Record(*object);
                colliders.push_back(collider);
            }
            // Part of a body: a child of one of the moving objects.
            GameObject* carried = caseWorld.CreateGameObject("Carried", &bodies[0]->GetTransform());
            carried->GetTransform().SetLocalPosition({1, 0, 0});
            // A trigger of radius 0.6 only 1 m from its parent, so it may well overlap the
            // parent's collider; the two share one body and must not be reported as a pair.
            colliders.push_back(&Sphere(*carried, 0.6f, true));
            Record(*carried);
            // The world's first frame, so each contact is new and shows up as an enter.
            caseWorld.Frame(STEP);

            std::set<std::pair<std::string, std::string>> expected;
            // Looks on the collider's own object and up its parents, so the carried sphere
            // resolves to the first moving object. Null means no body.
            auto bodyOf = [](const Collider& c) { return c.GetComponentInParent<Rigidbody>(); };
            for (std::size_t a = 0; a < colliders.size(); ++a) {
                for (std::size_t b = a + 1; b < colliders.size(); ++b) {
                    const Collider& ca = *colliders[a];
                    const Collider& cb = *colliders[b];
                    const Rigidbody* ba = bodyOf(ca);
                    const Rigidbody* bb = bodyOf(cb);
                    // A pair counts if at least one side is a trigger, at least one has a body and
                    // they are not parts of the same body. Two still zones are left out because
                    // neither has a body.
                    if ((ca.IsTrigger() || cb.IsTrigger()) && (ba || bb) && ba != bb &&
                        ShapesOverlap(ca.WorldShape(), cb.WorldShape())) {
                        // Entered both ways round, since each side's recorder logs the other.
                        expected.insert({ca.GetGameObject().Name(), cb.GetGameObject().Name()});
                        expected.insert({cb.GetGameObject().Name(), ca.GetGameObject().Name()});
                    }
                }
            }
            std::set<std::pair<std::string, std::string>> reported;
            for (const TriggerLine& line : log) {
                if (line.kind == "enter") {
                    reported.insert({line.self, line.other});
                }
            }
            EXPECT_EQ(reported, expected);
            // Keeps two empty sets from passing as a match. Each pair is stored twice, so at least
            // six touching pairs are needed.
            EXPECT_GT(expected.size(), 10u) << "a floor this crowded has contacts";
        }
    }
}

}  // namespace
