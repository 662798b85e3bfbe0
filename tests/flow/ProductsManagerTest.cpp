/*
 * Checks the random car orders a ProductsManager draws from its catalogue, and its lookup of a
 * product by id. The fixture owns the products and gives the manager plain pointers to them, and
 * the test parameter says how many are unlocked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "flow/ProductsManager.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

using namespace engine;
using NimloExtension::Common::ServiceLocator;

namespace {

// A catalogue of eight products of which the first `unlocked` are unlocked.
class ProductsManagerTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        PlayerPrefs::Use(store.get());
        std::vector<ProductData*> entries;
        for (int id = 1; id <= 8; ++id) {
            products.push_back(std::make_unique<ProductData>());
            products.back()->SetID(id);
            // Ids run from 1, so the unlocked products are exactly those with an id up to the
            // parameter. The test relies on this to recognise a locked one.
            products.back()->SetIsUnlocked(id <= GetParam());
            entries.push_back(products.back().get());
        }
        manager = world.CreateGameObject("Products")->AddComponent<ProductsManager>();
        manager->SetProductDatas(entries);
    }
    // PlayerPrefs holds a plain pointer to the store, which dies with the fixture, so it is
    // detached first.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::vector<std::unique_ptr<ProductData>> products;
    // Declared after products so that it is destroyed before them, and the manager with it.
    World world{WorldSettings{.seed = 11}};
    ProductsManager* manager = nullptr;
};

TEST_P(ProductsManagerTest, CarOrdersAskForTwoToFiveDistinctUnlockedProductsThreeOrFourEach) {
    const int unlocked = GetParam();
    // No frame has run yet, so the manager has to be registered before its first one.
    EXPECT_EQ(ServiceLocator::Instance()->GetService<ProductsManager>(true), manager);
    // Orders are random, so the bounds are checked over 50 of them. The upper bound is the smaller
    // of 5 and the unlocked count: 8 unlocked allow 2 to 5 lines, 2 allow exactly 2, and 0 or 1
    // give an empty order.
    for (int round = 0; round < 50; ++round) {
        const std::vector<ProductRequirement> order = manager->GetCarOrders();
        if (unlocked <= 1) {
            EXPECT_TRUE(order.empty());
            continue;
        }
        EXPECT_GE(order.size(), 2u);
        EXPECT_LE(order.size(), static_cast<std::size_t>(std::min(unlocked, 5)));
        std::set<int> ids;
        for (const ProductRequirement& line : order) {
            EXPECT_LE(line.Product->ID(), unlocked) << "only unlocked products";
            ids.insert(line.Product->ID());
            EXPECT_EQ(line.CurrentQuantity, 0);
            EXPECT_TRUE(line.TotalQuantity == 3 || line.TotalQuantity == 4);
        }
        EXPECT_EQ(ids.size(), order.size()) << "never the same product twice";
        if (unlocked == 2) {
            EXPECT_EQ(order.size(), 2u) << "with two unlocked, both every time";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UnlockedCounts, ProductsManagerTest, testing::Values(0, 1, 2, 8));

TEST(ProductsManager, PrefabByIdIsTheFirstCatalogueEntryWithThatId) {
    World world;
    ProductData bread;
    bread.SetID(1);
    ProductData juice;
    juice.SetID(2);
    auto* manager = world.CreateGameObject("Products")->AddComponent<ProductsManager>();
    manager->SetProductDatas({&bread, &juice});
    EXPECT_EQ(manager->GetPrefabByID(2), &juice);
    // An id missing from the catalogue gives null.
    EXPECT_EQ(manager->GetPrefabByID(9), nullptr);
}

}  // namespace
