/*
 * Checks the rules for items a player can own, upgrades and hats, and then the catalogue the game
 * ships. The first tests drive single items against the in-memory save from DataFixture, writing
 * raw keys when a stored value must come from outside the setters. One test loads a small splash
 * scene over a copy of the content and reads the DataManager it creates. The last group opens the
 * content folder directly and checks rules that span whole lists, such as unique IDs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "app/GameComponents.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "data/ListHatData.h"
#include "data/MapUpgradeDatas.h"
#include "data/UpgradeData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestTree.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;
using data_test::DataFixture;
using data_test::MakeUpgrade;

namespace {

// GoogleTest builds a new fixture object for each test, so the save starts empty and levels
// written by one test never reach the next.
class CatalogDataTest : public testing::Test, public DataFixture {};

TEST_F(CatalogDataTest, UpgradeAcceptsOnePurchasePerLevelEntryAndThenIsMaxed) {
    auto upgrade = MakeUpgrade("upgrade_speed", 5);
    EXPECT_EQ(upgrade->Level(), 0);
    // The level counts purchases; it is not the index of the last entry. With five entries, levels
    // 0 to 4 can still be bought and only level 5 is the maximum.
    for (int bought = 1; bought <= 5; ++bought) {
        EXPECT_FALSE(upgrade->IsMaxLevel()) << bought;
        upgrade->SetLevel(upgrade->Level() + 1);
    }
    EXPECT_EQ(upgrade->Level(), 5);
    EXPECT_TRUE(upgrade->IsMaxLevel());
}

TEST_F(CatalogDataTest, EveryWriteOfLevelRaisesOnUpgradeAfterStoring) {
    auto upgrade = MakeUpgrade("upgrade_speed", 3);
    std::vector<int> seen;
    // The event is static and the listener captures locals by reference, so it has to be removed
    // before this test returns. Reading the level inside the listener shows that the new value is
    // stored before the event is raised.
    UpgradeData::OnUpgrade.AddListener(this, [&](UpgradeData* changed) {
        EXPECT_EQ(changed, upgrade.get());
        seen.push_back(changed->Level());
    });
    upgrade->SetLevel(2);
    // Writing the same level again still raises the event, which is why 2 is expected twice.
    upgrade->SetLevel(2);
    upgrade->SetLevel(1);
    UpgradeData::OnUpgrade.RemoveListener(this);
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 1}));
}

TEST_F(CatalogDataTest, StoredLevelOutsideTheLevelListReadsAsItsNearestEnd) {
    auto upgrade = MakeUpgrade("upgrade_speed", 3);
    // The key is the prefix with the ID joined directly to it. Going around SetLevel, the test
    // stores 9 against three entries, which reads as 3, and then -1, which reads as 0.
    store->SetInt("UPGRADE_LEVELupgrade_speed", 9);
    EXPECT_EQ(upgrade->Level(), 3);
    store->SetInt("UPGRADE_LEVELupgrade_speed", -1);
    EXPECT_EQ(upgrade->Level(), 0);
}

TEST_F(CatalogDataTest, UnlockedFlagIsSharedByHatsAndUpgradesWithTheSameID) {
    auto upgrade = MakeUpgrade("same_id", 1);
    HatData hat;
    hat.SetID("same_id");
    EXPECT_FALSE(hat.IsUnlocked());
    // Both kinds build the same key from the ID, so unlocking the upgrade also unlocks the hat.
    upgrade->SetIsUnlocked(true);
    EXPECT_TRUE(hat.IsUnlocked()) << "IDs must be unique across both kinds";
    EXPECT_EQ(store->GetInt("IS_UNLOCK_UPGRADEsame_id"), 1);
}

// The keys are kept between reads; a content reload that renames the item must still move its
// level and its unlocked flag to the new ID's keys, including to a longer or shorter ID.
TEST_F(CatalogDataTest, KeysFollowAnIDChangedAfterTheyWereRead) {
    auto upgrade = MakeUpgrade("speed", 3);
    store->SetInt("UPGRADE_LEVELspeed_2", 2);
    store->SetInt("IS_UNLOCK_UPGRADEspeed_2", 1);
    // These reads make the upgrade build its keys for "speed" before the rename. Without them the
    // loop could not show that old keys are replaced.
    EXPECT_EQ(upgrade->Level(), 0);
    EXPECT_FALSE(upgrade->IsUnlocked());
    // The ID grows from five characters to seven, shrinks to two and grows again. Nothing is
    // stored for "sp", so it reads as level 0 and locked.
    for (const char* id : {"speed_2", "sp", "speed_2"}) {
        upgrade->SetID(id);
        const bool renamedToStored = std::string(id) == "speed_2";
        EXPECT_EQ(upgrade->Level(), renamedToStored ? 2 : 0) << id;
        EXPECT_EQ(upgrade->IsUnlocked(), renamedToStored) << id;
    }
}
const char* CONTENT = CORNERMART_SOURCE_DIR "/content";

// The store as the splash scene configures it, over the shipped catalogue.
TEST_F(CatalogDataTest, StoreConfiguredFromContentReadsTheShippedCatalogue) {
    // Only the scene is written here; the assets it names come from the copied folders below.
    content_test::ContentTree tree({{"scenes/Splash.json", R"({"objects": [
        {"name": "DataManager", "components": [{"type": "DataManager",
            "needDontDestroy": true,
            "defaultCoin": 100,
            "listHatData": "catalog/hats",
            "mapUpgradeDatas": ["catalog/map0_upgrades", "catalog/map1_upgrades"],
            "defaultHat": "hats/red_cap",
            "defaultUnlockedHats": ["hats/red_cap"]}]}]})"}});
    // Assets name prefabs (a product's model), so both folders come along.
    for (const char* folder : {"assets", "prefabs"}) {
        std::filesystem::copy(std::filesystem::path(CONTENT) / folder, tree.Root() / folder,
                              std::filesystem::copy_options::recursive);
    }
    ContentLibrary library(tree.Root(), AllTypes(), world, nullptr);
    world.Scenes().SetSource(&library);
    auto load = world.Scenes().LoadSceneAsync("Splash");
    ASSERT_TRUE(load);
    // The load moves forward with the world's frames. The limit of ten makes a stuck load fail the
    // assertion below instead of hanging the test.
    for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) {
        world.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(load->IsDone());
    // Comparing with an empty list makes a failure print the problem lines themselves.
    ASSERT_EQ(library.ProblemLines(), std::vector<std::string>{});

    DataManager* data = DataManager::Ins();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Coin(), 100);
    EXPECT_EQ(data->MapCount(), 2);
    ASSERT_TRUE(data->SelectedHat());
    EXPECT_EQ(data->SelectedHat(), library.FindAsset<HatData>("hats/red_cap"));
    EXPECT_TRUE(data->SelectedHat()->IsUnlocked());
    // An unset base counts 1, so a total above 1 shows that map 1's upgrade list was found and has
    // levels in it.
    EXPECT_GT(data->GetTotalMapProgress(1), 1);
}

// The shipped catalogue, read as the game reads it.
class ShippedCatalogTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the hat list and
    // both maps without checking them again.
    void SetUp() override {
        ASSERT_TRUE(library.FindAsset<ListHatData>("catalog/hats"));
        for (const char* path : {"catalog/map0_upgrades", "catalog/map1_upgrades"}) {
            MapUpgradeDatas* map = library.FindAsset<MapUpgradeDatas>(path);
            ASSERT_TRUE(map) << path;
            maps.push_back(map);
        }
    }

    // Declared before the library, whose constructor takes it, and therefore destroyed after it.
    World world;
    ContentLibrary library{CONTENT, AllTypes(), world, nullptr};
    std::vector<MapUpgradeDatas*> maps;
};

TEST_F(ShippedCatalogTest, ItemIDsAreUniqueAcrossHatsAndEveryMapsUpgrades) {
    // A multiset keeps repeats, so an ID used twice counts 2 below; a plain set would hide the
    // clash.
    std::multiset<std::string> ids;
    for (const HatData* hat : library.FindAsset<ListHatData>("catalog/hats")->Datas()) {
        ASSERT_TRUE(hat);
        ids.insert(hat->ID());
    }
    for (const MapUpgradeDatas* map : maps) {
        for (const ListUpgradeDatas& tab : map->Datas()) {
            for (const UpgradeData* upgrade : tab.datas) {
                ASSERT_TRUE(upgrade) << map->Path();
                ids.insert(upgrade->ID());
            }
        }
    }
    for (const std::string& id : ids) {
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
}

TEST_F(ShippedCatalogTest, EightHatsOrMoreEachOfItsOwnLookTheDefaultFreeSomeForAnAd) {
    HatData* defaultHat = library.FindAsset<HatData>("hats/red_cap");
    ASSERT_TRUE(defaultHat);
    const std::vector<HatData*>& hats = library.FindAsset<ListHatData>("catalog/hats")->Datas();
    EXPECT_EQ(hats.front(), defaultHat);
    EXPECT_GE(hats.size(), 8u);
    int adHats = 0;
    // Icons and models go into one set by address. Eight hats should give 16 entries, and one
    // shared icon would leave 15.
    std::set<const void*> looks;
    for (const HatData* hat : hats) {
        adHats += hat->UnlockType() == HatUnlockType::WatchAds ? 1 : 0;
        EXPECT_TRUE(hat->Avatar()) << hat->ID();
        EXPECT_TRUE(hat->Model()) << hat->ID();
        looks.insert(hat->Avatar());
        looks.insert(hat->Model().Get());
        // The default hat is exempt, so it may cost nothing.
        if (hat->UnlockType() == HatUnlockType::Coin && hat != defaultHat) {
            EXPECT_GT(hat->Cost(), 0) << hat->ID();
        }
    }
    EXPECT_EQ(looks.size(), 2 * hats.size()) << "no two hats share an icon or a model";
    EXPECT_GE(adHats, 2);
    // The division rounds down, so nine hats allow at most four ad hats.
    EXPECT_LE(adHats, static_cast<int>(hats.size()) / 2) << "most hats are bought with coins";
}

TEST_F(ShippedCatalogTest, EveryUpgradeHasLevelsAndEveryTabHasUpgrades) {
    for (const MapUpgradeDatas* map : maps) {
        SCOPED_TRACE(map->Path());
        ASSERT_FALSE(map->Datas().empty());
        for (const ListUpgradeDatas& tab : map->Datas()) {
            EXPECT_FALSE(tab.datas.empty());
            for (const UpgradeData* upgrade : tab.datas) {
                EXPECT_FALSE(upgrade->UpgradeLevelDatas().empty()) << upgrade->ID();
                EXPECT_FALSE(upgrade->OwnerName().empty()) << upgrade->ID();
                for (const UpgradeLevel& level : upgrade->UpgradeLevelDatas()) {
                    // Comparing the two conditions catches both mistakes: a coin level without a
                    // cost and an ad level with one.
                    EXPECT_EQ(level.cost > 0, level.upgradeType == UpgradeType::Coin)
                        << upgrade->ID() << ": coin levels cost coins, ad levels nothing";
                }
            }
        }
    }
}

}  // namespace
