#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "bots/AnimalCatch.h"
#include "bots/BotTestSupport.h"
#include "bots/ChickenBot.h"
#include "platform/content/ContentLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"

using namespace engine;

namespace {

// A chicken made by a pile standing on open floor, as a pile's GenerateObject makes one.
class ChickenCatch : public testing::Test {
protected:
    static constexpr float MAX_DISTANCE = 2.0f;  // the chicken prefab's maxDistance

    World world;
    ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr};

    void SetUp() override {
        world.CreateGameObject("Floor")->AddComponent<NavMeshSurface>()->SetSize(
            Vector3(20, 0.1f, 20));
        ASSERT_TRUE(NavMeshWorld::Of(world).Bake());
    }

    AnimalCatch& ChickenOnPile(const char* pileName) {
        GameObject* pile = world.CreateGameObject(pileName);
        GameObject* chicken = world.Instantiate(*library.FindTemplate("prefabs/characters/Chicken"),
                                                &pile->GetTransform());
        auto* product = chicken->GetComponent<AnimalCatch>();
        product->Init(Vector3(1, 0, 1), Vector3::Zero());
        return *product;
    }
    static Transform& Animal(AnimalCatch& chicken) {
        return *chicken.GetTransform().Find("Animal");
    }
};

TEST_F(ChickenCatch, ChickenOnTheOutputPileRoamsWithinMaxDistanceOfItsCentre) {
    AnimalCatch& chicken = ChickenOnPile(AnimalCatch::ROAMING_PILE_NAME);
    const Vector3 centre = chicken.GetTransform().Position();
    float farthest = 0.0f;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        world.Frame(1.0 / 60);
        farthest = std::max(farthest, Vector3::Distance(Animal(chicken).Position(), centre));
    }
    EXPECT_GT(farthest, 0.5f) << "it strolls";
    // Called back the moment it strays; it may overrun by what it covers while turning.
    EXPECT_LT(farthest, MAX_DISTANCE + 0.5f);
}

TEST_F(ChickenCatch, StrayChickenIsCalledBackOnTheSameFrameAndStrollsAgainThreeSecondsLater) {
    AnimalCatch& chicken = ChickenOnPile(AnimalCatch::ROAMING_PILE_NAME);
    auto* agent = Animal(chicken).GetGameObject().GetComponent<NavMeshAgent>();
    // Destinations stand on the walkable mesh, a few centimetres above the floor.
    const Vector3 centre = chicken.GetTransform().Position();
    constexpr float ON_CENTRE = 0.1f;
    RunFor(world, 2.0);  // two thirds of a stroll interval gone

    ASSERT_TRUE(agent->Warp(centre + Vector3(MAX_DISTANCE + 0.1f, 0, 0)));
    world.Frame(1.0 / 60);
    EXPECT_LT(Vector3::Distance(agent->Destination(), centre), ON_CENTRE) << "sent back at once";

    // The stroll timer started again with the call back: no new stroll a second later, when
    // the old one would have picked one.
    RunFor(world, 2.0);
    EXPECT_LT(Vector3::Distance(agent->Destination(), centre), ON_CENTRE);
    RunFor(world, 1.2);
    EXPECT_GT(Vector3::Distance(agent->Destination(), centre), ON_CENTRE) << "strolling again";
}

TEST_F(ChickenCatch, ChickenOnAnyOtherPileSitsStillAtCarryingSize) {
    AnimalCatch& chicken = ChickenOnPile("InputContainer");
    EXPECT_FLOAT_EQ(chicken.GetTransform().LocalScale().x, AnimalCatch::CARRY_SCALE);
    const Vector3 start = Animal(chicken).Position();
    RunFor(world, 5.0);
    EXPECT_LT(Vector3::Distance(Animal(chicken).Position(), start), 0.01f);
}

TEST_F(ChickenCatch, CaughtChickenStopsAtOnceShrinksAndGlidesBackIntoTheProduct) {
    AnimalCatch& chicken = ChickenOnPile(AnimalCatch::ROAMING_PILE_NAME);
    RunFor(world, 4.0);
    ASSERT_GT(Animal(chicken).LocalPosition().Magnitude(), 0.05f) << "it has wandered off";

    chicken.OnCatch();
    EXPECT_FALSE(Animal(chicken).GetGameObject().GetComponent<ChickenBot>()->Enabled());
    EXPECT_FALSE(Animal(chicken).GetGameObject().GetComponent<NavMeshAgent>()->Enabled());

    RunFor(world, 0.5);
    EXPECT_NEAR(chicken.GetTransform().LocalScale().x, AnimalCatch::CARRY_SCALE, 1e-3f);
    EXPECT_GT(Animal(chicken).LocalPosition().Magnitude(), 0.001f) << "still gliding at 0.5 s";
    RunFor(world, 0.5);
    EXPECT_LT(Animal(chicken).LocalPosition().Magnitude(), 1e-3f);
}

}  // namespace
