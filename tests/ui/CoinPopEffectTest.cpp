/*
 * Checks that gains in DataManager's balance make coins pop out of an icon and that the coins
 * disappear again. The fixture needs a pool, a coin template and an icon whose CoinPopEffect
 * refers to that template. PoppedCount is a running total, while CoinsShowing tells how many are
 * visible now.
 */
#include "ui/CoinPopEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "foundation/PoolObjects.h"
#include "foundation/ReflectedField.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using NimloExtension::Common::PoolObjects;
using NimloExtension::UI::JumpIcon;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The coin bar's icon with its pop effect over a progress store with 100 coins, and a pool.
class CoinPopTest : public testing::Test {
protected:
    CoinPopTest() {
        PlayerPrefs::Use(store.get());
        data = world.CreateGameObject("DataManager")->AddComponent<DataManager>();
        // Set before the icon exists, so the opening balance does not pop a coin.
        data->SetCoin(100);
        world.CreateGameObject("Pool")->AddComponent<PoolObjects>();
        GameObject* prefab = world.CreateTemplateObject("CoinPop");
        prefab->AddComponent<RectTransform>();
        prefab->AddComponent<Image>();
        auto* coin = prefab->AddComponent<JumpIcon>();
        icon = world.CreateGameObject("Icon");
        // Activated only after coinPrefab is set, so the effect wakes with its template.
        icon->SetActive(false);
        icon->AddComponent<RectTransform>();
        pops = icon->AddComponent<CoinPopEffect>();
        SetReflectedField(*pops, "coinPrefab", Ref<JumpIcon>(coin));
        icon->SetActive(true);
        world.Frame(FRAME);
    }
    ~CoinPopTest() override {
        // Quits while the preference store is still attached, then detaches it before the store is
        // destroyed.
        world.Quit();
        PlayerPrefs::Use(nullptr);
    }

    int CoinsShowing() const {
        int showing = 0;
        for (const Transform* child : icon->GetTransform().Children()) {
            // Inactive children are left out, so a coin switched off for the pool does not count
            // even if it stays under the icon.
            showing += child->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return showing;
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    World world;
    DataManager* data = nullptr;
    GameObject* icon = nullptr;
    CoinPopEffect* pops = nullptr;
};

TEST_F(CoinPopTest, EachGainPopsACoinOutOfTheIconThatGoesBackToThePool) {
    data->EarnMoney(1);
    // Two gains without a frame between them still give two coins; they are not merged.
    data->EarnMoney(2);
    EXPECT_EQ(pops->PoppedCount(), 2);
    EXPECT_EQ(CoinsShowing(), 2);
    ASSERT_TRUE(data->UseCoin(50));
    EXPECT_EQ(pops->PoppedCount(), 2) << "spending pops nothing";
    // One second, long enough for both coins to finish.
    for (int i = 0; i < 60; ++i) {
        world.Frame(FRAME);
    }
    EXPECT_EQ(CoinsShowing(), 0) << "each coin jumped, faded and went back";
    data->EarnMoney(1);
    // The total goes on from 2, although no coin was showing before this gain.
    EXPECT_EQ(pops->PoppedCount(), 3);
}

}  // namespace
