/*
 * Checks which DataIdentifier a SavableObject reports: a configured one while it exists, otherwise
 * the one on its own game object.
 */
#include "data/SavableObject.h"

#include <gtest/gtest.h>

#include "data/DataIdentifier.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

TEST(SavableObject, WithoutAConfiguredIdentifierFindsTheOneOnItsOwnObject) {
    World world;
    GameObject* object = world.CreateGameObject("Pile");
    SavableObject* savable = object->AddComponent<SavableObject>();
    // Asking before the component exists shows that an empty result is not remembered, since the
    // identifier added next is still found.
    EXPECT_EQ(savable->Identifier(), nullptr);
    DataIdentifier* own = object->AddComponent<DataIdentifier>();
    EXPECT_EQ(savable->Identifier(), own);
}

TEST(SavableObject, ConfiguredIdentifierWinsUntilItIsDestroyed) {
    World world;
    GameObject* object = world.CreateGameObject("CustomerManager");
    DataIdentifier* own = object->AddComponent<DataIdentifier>();
    GameObject* holder = world.CreateGameObject("Identity");
    DataIdentifier* configured = holder->AddComponent<DataIdentifier>();
    SavableObject* savable = object->AddComponent<SavableObject>();
    // Set as the scene content sets it, through the reflected field.
    const FieldInfo* field = ComponentType::Of<SavableObject>().FindField("identifier");
    ASSERT_TRUE(field);
    *static_cast<Ref<DataIdentifier>*>(field->address(savable)) = configured;

    EXPECT_EQ(savable->Identifier(), configured);
    world.Destroy(holder);
    // Destroy takes effect as the frame runs, after which the object's own identifier must be
    // returned instead of a reference to the destroyed one.
    world.Frame(0.02);
    EXPECT_EQ(savable->Identifier(), own);
}

}  // namespace
