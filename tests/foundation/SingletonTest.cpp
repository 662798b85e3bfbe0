/*
 * Pins down which instance a global lookup returns when several components of a type come and go.
 * Adding a component to a game object is enough to make it findable, through the type's own static
 * accessor or through the service locator, and the newest one wins. Destroying its object takes it
 * out of the lookup again. Each test builds its own World first, since the components live in it.
 */
#include <gtest/gtest.h>

#include "foundation/ServiceLocator.h"
#include "foundation/Singleton.h"
#include "platform/core/World.h"

using namespace engine;
using NimloExtension::Common::AutoInstantiateSingleton;
using NimloExtension::Common::Service;
using NimloExtension::Common::ServiceLocator;
using NimloExtension::Common::Singleton;

namespace {

class Store : public Singleton<Store> {};
class MapManager : public Service {};
class DerivedMapManager : public MapManager {};
class Marker : public AutoInstantiateSingleton<Marker> {};

TEST(Singleton, NewerInstanceReplacesAndOlderDestructionLeavesIt) {
    World world;
    Store* older = world.CreateGameObject("A")->AddComponent<Store>();
    EXPECT_EQ(Store::Ins(), older);
    Store* newer = world.CreateGameObject("B")->AddComponent<Store>();
    EXPECT_EQ(Store::Ins(), newer);
    // The older object is no longer the registered one, so its end must not clear the entry that
    // now belongs to the newer one. A frame runs before each check, so nothing is claimed about
    // the moment inside Destroy itself.
    world.Destroy(&older->GetGameObject());
    world.Frame(0.01);
    EXPECT_EQ(Store::Ins(), newer);
    world.Destroy(&newer->GetGameObject());
    world.Frame(0.01);
    EXPECT_EQ(Store::Ins(), nullptr);
}

TEST(AutoInstantiateSingleton, InstanceIsMadeOnceAndSurvivesLoads) {
    World world;
    Marker* first = Marker::Instance();
    EXPECT_EQ(Marker::Instance(), first);
    // Two calls to Instance leave a single root object in the persistent scene.
    EXPECT_EQ(world.RootObjects(PERSISTENT_SCENE).size(), 1u);
    EXPECT_EQ(first->GetGameObject().Name(), "[Nimlo Extension] Marker");
}

TEST(ServiceLocator, LastRegisteredOfATypeWinsAndBaseTypesDoNotMatch) {
    World world;
    world.CreateGameObject("First")->AddComponent<MapManager>();
    MapManager* second = world.CreateGameObject("Second")->AddComponent<MapManager>();
    // This one registers last and is a MapManager by inheritance, yet the lookup still gives
    // `second`, because services are matched by their exact type.
    world.CreateGameObject("Derived")->AddComponent<DerivedMapManager>();
    EXPECT_EQ(ServiceLocator::Instance()->GetService<MapManager>(true), second);
}

TEST(ServiceLocator, LookupOfADestroyedServiceNamesTheMissingType) {
    World world;
    MapManager* manager = world.CreateGameObject("Manager")->AddComponent<MapManager>();
    world.Destroy(&manager->GetGameObject());
    world.Frame(0.01);
    EXPECT_FALSE(ServiceLocator::Instance()->IsRegistered<MapManager>());
    // The argument chooses how a miss is reported: false gives null, true throws an error naming
    // the type.
    EXPECT_EQ(ServiceLocator::Instance()->GetService<MapManager>(false), nullptr);
    try {
        ServiceLocator::Instance()->GetService<MapManager>(true);
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "Not yet registered for (anonymous namespace)::MapManager service");
    }
    // A failed lookup leaves nothing behind that would block a later registration of the same
    // type.
    MapManager* next = world.CreateGameObject("Next")->AddComponent<MapManager>();
    EXPECT_EQ(ServiceLocator::Instance()->GetService<MapManager>(true), next);
}

}  // namespace
