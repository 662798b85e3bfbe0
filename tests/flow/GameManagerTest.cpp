#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "flow/GameManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHaptics.h"

using namespace engine;

namespace {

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
    Haptics::SetBackend(nullptr);
}

TEST(GameManager, LoadMapSetsTheCurrentMapBeforeTheLoadFinishes) {
    data_test::DataFixture fixture;
    auto* manager = fixture.world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    manager->LoadMap(1);
    EXPECT_EQ(manager->CurrentMapIndex(), 1);
}

}  // namespace
