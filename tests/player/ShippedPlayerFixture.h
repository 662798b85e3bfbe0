#pragma once

#include <gtest/gtest.h>

#include "goods/GoodsFixture.h"
#include "platform/core/Resources.h"
#include "player/CameraController.h"
#include "player/Player.h"

namespace player_test {

// The shipped player prefab in the goods fixture scene, standing well away from its piles.
// One physics step (0.02 s) per frame, so "after n frames" means "after n stay reports".
class ShippedPlayerFixture : public testing::Test {
protected:
    static constexpr double STEP = 0.02;

    void SetUp() override {
        engine::Resources::SetSource(&content.library);
        ASSERT_NO_FATAL_FAILURE(content.Load("Fixture Goods"));
        content.world.CreateGameObject("Cameras")->AddComponent<CameraController>();
        engine::GameObject* playerTemplate =
            engine::Resources::LoadTemplate("prefabs/player/Player");
        ASSERT_NE(playerTemplate, nullptr);
        player = content.world
                     .Instantiate(*playerTemplate, engine::Vector3(0, 0, -20),
                                  engine::Quaternion::Identity())
                     ->GetComponent<Player>();
        ASSERT_TRUE(player && player->Collector());
        content.world.Frame(STEP);
    }
    void TearDown() override { engine::Resources::SetSource(nullptr); }

    void Step(int steps) {
        for (int step = 0; step < steps; ++step) {
            content.world.Frame(STEP);
        }
    }

    goods_test::ContentWorld content;
    Player* player = nullptr;
};

}  // namespace player_test
