/*
 * Checks that GameManager gives haptic pulses only when the saved setting allows it, and that it
 * loads only maps with a scene. The map tests give the world a source with two named scenes, then
 * compare the current index, the log and a running tween after each request.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataTestSupport.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"
#include "support/NamedScenes.h"

using namespace engine;

namespace {

struct MapLoading : testing::Test {
    data_test::DataFixture fixture;
    NamedScenes scenes;
    GameManager* manager = nullptr;

    void SetUp() override {
        // These are the only scenes, so indexes 2 and -1 have nothing to load.
        scenes.names = {"Map 0", "Map 1"};
        fixture.world.Scenes().SetSource(&scenes);
        manager = fixture.world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    }
};

TEST(GameManager, VibrateGivesOneSoftPulseOnlyWhenThePlayerHasVibrationOn) {
    data_test::DataFixture fixture;
    NullHaptics haptics;
    Haptics::SetBackend(&haptics);
    DataManager* data = fixture.CreateStore();
    auto* manager = fixture.world.CreateGameObject("GameManager")->AddComponent<GameManager>();

    manager->Vibrate();
    EXPECT_EQ(haptics.Count(HapticPulse::SoftImpact), 1) << "vibration is on for a new player";
    data->SetCanVibrate(false);
    manager->Vibrate();
    EXPECT_EQ(haptics.Total(), 1);
    // The backend is global and points at a local, so it must be cleared before the test ends.
    Haptics::SetBackend(nullptr);
}

TEST_F(MapLoading, LoadMapSetsTheCurrentMapBeforeTheLoadFinishes) {
    EXPECT_TRUE(manager->LoadMap(1));
    // No frame has run since the request, so the index was set by LoadMap itself.
    EXPECT_EQ(manager->CurrentMapIndex(), 1);
}

TEST_F(MapLoading, AMapWithoutASceneIsRefusedWithOneLineAndChangesNothing) {
    ASSERT_TRUE(manager->LoadMap(1));
    // The 60-second delay cannot run out during the test, so the tween ends early only if
    // something stops it.
    const Tween running = Tweens::DelayedCall(60.0f, [] {});
    test_support::LogCapture logs;
    for (int missing : {2, -1}) {
        EXPECT_FALSE(manager->LoadMap(missing)) << missing;
        EXPECT_EQ(manager->CurrentMapIndex(), 1) << "money would go to map " << missing;
    }
    EXPECT_EQ(logs.Count("GameManager: there is no map 2 (no scene 'Map 2'), so the game stays "
                         "in map 1",
                         LogLevel::Warning),
              1);
    EXPECT_EQ(logs.lines.size(), 2u) << "one line per refusal, nothing from the loader";
    EXPECT_TRUE(running.IsActive()) << "a refused load stops no tween";
}

}  // namespace
