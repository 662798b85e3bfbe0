#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameApp.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "player/ControlPositionJoyStick.h"
#include "player/Player.h"
#include "player/PlayerMover.h"

using namespace engine;

namespace {

// The first mart, booted from the shipped content, played only through the stick the way a
// person would: walk to the bread oven's pile and stand there.
class FirstPickUp : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(saveDir);
        LaunchOptions options;
        options.headless = true;
        options.saveDir = saveDir.string();
        options.contentDir = std::string(CORNERMART_SOURCE_DIR) + "/content";
        game = std::make_unique<GameApp>(options);
        game->Boot();
        for (int frame = 0; frame < 600 && SceneManager::GetActiveScene().name != "Map 0";
             ++frame) {
            game->Step();
        }
        game->Step(120);  // the loading screen uncovers the mart
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(saveDir);
    }

    // The stick value that makes the player walk straight at `target`: the mover turns the
    // stick by its fixed yaw, so the stick is turned back by the same angle.
    static Vector2 StickTowards(Vector3 from, Vector3 target) {
        Vector3 direction = target - from;
        direction.y = 0.0f;
        if (direction.Magnitude() < 1e-3f) {
            return Vector2(0.0f, 0.0f);
        }
        const Vector3 stick =
            Quaternion::AngleAxis(-PlayerMover::INPUT_YAW, Vector3::Up()) * direction.Normalized();
        return Vector2(stick.x, stick.z);
    }

    // Steers until the player stands within `reach` of the target; false after `seconds`.
    bool WalkTo(Player& player, Vector3 target, float reach, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            const Vector3 position = player.GetTransform().Position();
            if (Vector3::Distance(Vector3(position.x, 0, position.z),
                                  Vector3(target.x, 0, target.z)) < reach) {
                ControlPositionJoyStick::OnChangeMoveInput.Invoke(Vector2(0.0f, 0.0f));
                return true;
            }
            ControlPositionJoyStick::OnChangeMoveInput.Invoke(StickTowards(position, target));
            game->Step();
        }
        return false;
    }

    std::filesystem::path saveDir = std::filesystem::temp_directory_path() /
                                    ("cornermart-first-pickup-" + std::to_string(getpid()));
    std::unique_ptr<GameApp> game;
};

TEST_F(FirstPickUp, BreadCarriedFromTheOvenPileEndsUpOnTheShelf) {
    World& world = game->GetWorld();
    std::vector<Player*> players = world.FindObjectsOfType<Player>();
    ASSERT_EQ(players.size(), 1u);
    Player& player = *players.front();
    GameObject* pile = world.FindByPath("Bread Output");
    ASSERT_NE(pile, nullptr);
    StackCollector* stack = player.Collector();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->Count(), 0);

    ASSERT_TRUE(WalkTo(player, pile->GetTransform().Position(), 0.6f, 20.0))
        << "the player never got there";
    game->Step(60 * 8);  // the oven fills its pile and the player takes from it
    EXPECT_EQ(stack->Count(), 3) << "a new player carries three";
    for (int i = 0; i < stack->Count(); ++i) {
        EXPECT_EQ(stack->At(i)->CurrentData()->ID(), 1) << "bread";
    }

    GameObject* shelf = world.FindByPath("Bread Shelf");
    ASSERT_NE(shelf, nullptr);
    auto* shelfPile = shelf->GetComponent<ProductContainer>();
    ASSERT_NE(shelfPile, nullptr);
    // The shelf's zone lies in front of it, where a person would stand.
    const Vector3 zone =
        shelf->GetTransform().TransformPoint(shelf->GetComponent<Collider>()->Center());
    ASSERT_TRUE(WalkTo(player, zone, 0.3f, 20.0));
    game->Step(60);
    EXPECT_EQ(stack->Count(), 0) << "the shelf takes the bread";
    EXPECT_EQ(shelfPile->ProductCount(), 3);
}

}  // namespace
