/*
 * Checks the car that takes the player to another mart. The fixture builds a map car bound for map
 * 1 out of bare objects, with a scene source that starts out empty. Its first frames unlock the
 * target map. A request to go then either drives the car off and loads the mart afterwards, or,
 * when no such scene exists, leaves everything as it is and logs a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataTestSupport.h"
#include "flow/GameManager.h"
#include "foundation/ReflectedField.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"
#include "support/NamedScenes.h"
#include "vehicles/Car.h"
#include "vehicles/MapCar.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A map car to map 1 parked in a world without a play screen (so without a ring), with the
// progress store and the game manager of the splash scene.
struct MapCarWorld : testing::Test {
    // Comes first because the members below are made from it: the store and the game manager both
    // live in this fixture's world.
    data_test::DataFixture fixture;
    NamedScenes scenes;
    DataManager* data = fixture.CreateStore();
    GameManager* game = fixture.world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    MapCar* mapCar = nullptr;

    void SetUp() override {
        // As the splash scene's manager is: it outlives the marts it loads.
        fixture.world.DontDestroyOnLoad(game->GetGameObject());
        fixture.world.Scenes().SetSource(&scenes);
        GameObject* root = fixture.world.CreateGameObject("Map Car");
        // Kept inactive while it is put together, so the map car starts running only once its
        // index, its car and the car's three points are set.
        root->SetActive(false);
        GameObject* body = fixture.world.CreateGameObject("Car");
        body->GetTransform().SetParent(&root->GetTransform());
        auto* car = body->AddComponent<Car>();
        for (const char* point : {"comingPos", "stayingPos", "leavePos"}) {
            SetReflectedField(
                *car, point,
                Ref<Transform>(&fixture.world.CreateGameObject(point)->GetTransform()));
        }
        mapCar = root->AddComponent<MapCar>();
        SetReflectedField(*mapCar, "mapIndex", 1);
        SetReflectedField(*mapCar, "car", Ref<Car>(car));
        root->SetActive(true);
        // Enough frames for the start-up work, which the first test relies on without stepping any
        // further.
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            fixture.world.Frame(FRAME);
        }
    }
};

TEST_F(MapCarWorld, ItsFirstFrameUnlocksTheMartItDrivesTo) {
    EXPECT_TRUE(data->IsMapUnlocked(1));
    EXPECT_FALSE(data->IsMapUnlocked(2));
}

TEST_F(MapCarWorld, LeavingDrivesOffAndThenLoadsItsMart) {
    // The source was registered by pointer, so names filled in now are seen by it. Both marts need
    // an entry, as the index goes from 0 to 1.
    scenes.names = {"Map 0", "Map 1"};
    mapCar->GoToNextMap();
    EXPECT_EQ(mapCar->CurrentState(), MapCar::State::Leaving);
    EXPECT_EQ(game->CurrentMapIndex(), 0) << "the mart loads once the car has driven off";
    // Runs half a second past the drive time, converted to frames, so that the load following the
    // drive has happened.
    Frames(static_cast<int>((Car::DEFAULT_TIME_MOVE + 0.5) / FRAME));
    EXPECT_EQ(game->CurrentMapIndex(), 1);
}

TEST_F(MapCarWorld, ACarToAMartWithoutASceneStaysAndSaysSo) {
    // The scene list is left empty here, so map 1 cannot be found although it is unlocked.
    test_support::LogCapture logs;
    mapCar->GoToNextMap();
    EXPECT_NE(mapCar->CurrentState(), MapCar::State::Leaving);
    EXPECT_EQ(logs.Warnings(), (std::vector<std::string>{
                                   "MapCar on 'Map Car': there is no map 1 to drive to, so the "
                                   "player stays"}));
    // Waits as long as a real departure would take, to catch a load that was merely delayed.
    Frames(static_cast<int>((Car::DEFAULT_TIME_MOVE + 0.5) / FRAME));
    EXPECT_EQ(game->CurrentMapIndex(), 0);
}

}  // namespace
