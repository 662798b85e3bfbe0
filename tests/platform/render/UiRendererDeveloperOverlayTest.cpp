#include <gtest/gtest.h>

#include <memory>

#include "UiRendererFixture.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/DeveloperOverlay.h"

using namespace engine;

namespace {

// ImGui keeps a new auto-sized window hidden on its first frame while it measures it.
int VerticesOnSecondFrame(World& world, bool visible) {
    DeveloperOverlay::Draw(world, visible);
    ImGui::Render();
    ImGui::NewFrame();
    DeveloperOverlay::Draw(world, visible);
    ImGui::Render();
    return ImGui::GetDrawData()->TotalVtxCount;
}

TEST_F(UiRendererFixture, DeveloperOverlayHiddenEmitsNothing) {
    EXPECT_EQ(VerticesOnSecondFrame(world, false), 0);
}

// Every section has something to list: stored values of each kind and a navigation world.
TEST_F(UiRendererFixture, DeveloperOverlayShowsEverySectionWithoutChangingTheGame) {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("COIN", 120);
    PlayerPrefs::SetFloat("MUSIC_VOLUME", 0.5f);
    PlayerPrefs::SetString("LAST_MART", "Downtown");
    NavMeshWorld::Of(world);

    EXPECT_GT(VerticesOnSecondFrame(world, true), 0);
    EXPECT_EQ(world.Clock().timeScale, 1.0);
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 120);
}

TEST_F(UiRendererFixture, DeveloperOverlayCopesWithoutAPreferenceStore) {
    PlayerPrefs::Use(nullptr);
    EXPECT_GT(VerticesOnSecondFrame(world, true), 0);
}

}  // namespace
