/*
 * Checks copying of template objects and the world poses of parented transforms. A station
 * component holds references both into its own tree and out of it; Instantiate copies the tree,
 * and the test compares each reference with the object it should now point at. The remaining tests
 * place objects under a parent and check world positions worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace engine;

namespace {

// A station that points at parts of its own tree and at something outside it.
class Station : public Behaviour {
public:
    Ref<Transform> output;
    Ref<GameObject> self;
    Ref<Station> neighbour;
    std::vector<Ref<Transform>> slots;
    int capacity = 4;
    int runtimeCounter = 0;  // not reflected: a copy starts from the default

    // Lists the fields that a copy carries over, those of the base class first. A new field that
    // copies should keep must be added here, or it will start from its default in every copy.
    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("output", &Station::output);
        r.Field("self", &Station::self);
        r.Field("neighbour", &Station::neighbour);
        r.Field("slots", &Station::slots);
        r.Field("capacity", &Station::capacity);
    }
};

TEST(TemplateCopy, ReferencesIntoTheTemplateArePointedAtTheCopy) {
    World world;
    GameObject* outside = world.CreateGameObject("Outside");
    auto* outsideStation = outside->AddComponent<Station>();

    GameObject* prefab = world.CreateTemplateObject("Machine");
    GameObject* pile = world.CreateTemplateObject("Pile", &prefab->GetTransform());
    pile->GetTransform().SetLocalPosition(Vector3(0, 1, 2));
    auto* station = prefab->AddComponent<Station>();
    station->output = &pile->GetTransform();
    station->self = prefab;
    station->neighbour = outsideStation;
    // Mixes one target inside the template with one outside it, so the elements of a single list
    // must be treated differently: the first is redirected, the second kept.
    station->slots = {&pile->GetTransform(), &outside->GetTransform()};
    station->capacity = 9;
    station->runtimeCounter = 5;

    // Passing a component copies the whole object tree it sits in and returns the matching
    // component of the copy.
    Station* copy = world.Instantiate(*station);
    GameObject& copyObject = copy->GetGameObject();
    EXPECT_EQ(copyObject.Name(), "Machine(Clone)");
    Transform* copiedPile = copyObject.GetTransform().Find("Pile");
    // This has to be an ASSERT, because the pointer is dereferenced further down.
    ASSERT_NE(copiedPile, nullptr);
    EXPECT_EQ(copy->output.Get(), copiedPile);
    EXPECT_EQ(copy->self.Get(), &copyObject);
    EXPECT_EQ(copy->neighbour.Get(), outsideStation) << "references outside the tree stay";
    EXPECT_EQ(copy->slots[0].Get(), copiedPile);
    EXPECT_EQ(copy->slots[1].Get(), &outside->GetTransform());
    EXPECT_EQ(copy->capacity, 9);
    // The template holds 5 here, so reading 0 shows that the value was not carried over.
    EXPECT_EQ(copy->runtimeCounter, 0);
    EXPECT_EQ(copiedPile->LocalPosition(), Vector3(0, 1, 2));
    EXPECT_EQ(station->output.Get(), &pile->GetTransform()) << "the template is untouched";
}

// The local position (1, 0, 0) is taken as relative to the desk at (10, 0, 0), which gives (11, 0,
// 0) in the world. Had the copy kept the template's world position, it would stand at (1, 0, 0).
TEST(TemplateCopy, CopyUnderAParentKeepsItsLocalPose) {
    World world;
    GameObject* prefab = world.CreateTemplateObject("Bill");
    prefab->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    GameObject* desk = world.CreateGameObject("Desk");
    desk->GetTransform().SetPosition(Vector3(10, 0, 0));
    GameObject* copy = world.Instantiate(*prefab, &desk->GetTransform());
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(11, 0, 0));
}

TEST(Transforms, WorldPoseComposesThroughTheChainAndInvertsBack) {
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    parent->GetTransform().SetPosition(Vector3(1, 2, 3));
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    GameObject* child = world.CreateGameObject("Child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition(Vector3(0, 0, 1));

    // Yaw 90 turns forward (+Z) to +X; scale 2 doubles the offset.
    EXPECT_EQ(child->GetTransform().Position(), Vector3(3, 2, 3));
    // The point is arbitrary. Going into the child's space and back must undo the parent's offset,
    // turn and scale, so a wrong order of the steps in either direction would show.
    const Vector3 world_point(5, -1, 7);
    EXPECT_EQ(child->GetTransform().TransformPoint(
                  child->GetTransform().InverseTransformPoint(world_point)),
              world_point);
    // Without a second argument SetParent keeps the world pose, so the child's local values have
    // to take over what the parent contributed until now.
    child->GetTransform().SetParent(nullptr);
    EXPECT_EQ(child->GetTransform().Position(), Vector3(3, 2, 3)) << "world pose kept";
}

}  // namespace
