/*
 * Checks how the customer manager decides how many customers come, what they order and how they
 * survive a quit. Most tests drive a whole session built over an in-memory preference store: load
 * it, let the delayed restore happen, unlock products, spend coins, run the clock, then read the
 * manager's counts and its spawned customers. The store outlives a session, so a second session on
 * it sees what the first one saved. The later tests write save texts straight into PlayerPrefs
 * before the restore is due and compare the customers, shelf bookings and warnings that result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bots/CustomerFixture.h"
#include "goods/FixedPositionProductContainer.h"

using namespace engine;
using namespace customer_test;

namespace {

// Each step of the cap is tested on both sides: 6 coins give 0 and 7 give 2, 1363 give 5 and 1364
// give 6. The last row shows that the cap stays at 6 however much is spent.
TEST(CustomerCap, GrowsWithTheMoneySpentInTheMartAndNeverEqualsOne) {
    const std::vector<std::pair<int, int>> table = {{0, 0},   {6, 0},    {7, 2},    {19, 2},
                                                    {20, 3},  {49, 3},   {50, 4},   {548, 4},
                                                    {549, 5}, {1363, 5}, {1364, 6}, {1000000, 6}};
    for (const auto& [usedCoin, cap] : table) {
        EXPECT_EQ(CustomerManager::GetMaxCustomerByUsedCoin(usedCoin), cap) << usedCoin;
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty store and its
// own session.
class CustomerManagerTest : public testing::Test {
protected:
    // Keeps the manager's own order, which tests rely on when they index the result. Fetch it
    // again after running the clock, since customers join and leave the list and the raw pointers
    // own nothing.
    std::vector<CustomerBot*> Customers() {
        std::vector<CustomerBot*> customers;
        for (const auto& customer : mart->Manager()->SpawnedCustomers()) {
            customers.push_back(customer.Get());
        }
        return customers;
    }
    static std::set<int> ProductsOf(const std::vector<ProductRequirement>& lines) {
        std::set<int> ids;
        for (const ProductRequirement& line : lines) {
            ids.insert(line.Product->ID());
        }
        return ids;
    }
    // Quits the session (the quit-time save runs) and starts the next one on the same save.
    void Restart() {
        // The old session must be gone before the next is built. Assigning a new one directly
        // would construct it while the old one still existed, hence the separate reset.
        mart->world.Quit();
        mart.reset();
        mart = std::make_unique<CustomerSession>(*store);
    }

    // Declared before the session because members are initialised in order and destroyed in
    // reverse: the session is built from this store and must be destroyed first.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::unique_ptr<CustomerSession> mart = std::make_unique<CustomerSession>(*store);
};

TEST_F(CustomerManagerTest, NobodyComesBelowSevenCoinsSpentThenTwoAtOnce) {
    // A fatal assertion inside a helper only returns from that helper. The macro makes the test
    // stop here as well, instead of going on with a half-loaded session.
    ASSERT_NO_FATAL_FAILURE(mart->LoadAndRestore());
    mart->Unlock({"bread", "milk"});
    mart->Stock("Bread", 6);
    ASSERT_NO_FATAL_FAILURE(mart->Spend(6));
    mart->Run(5);
    EXPECT_EQ(mart->Manager()->MaxCustomer(), 0);
    EXPECT_TRUE(Customers().empty());

    // Spending adds up: 6 and 1 make 7, the first amount with a cap above zero, and the cap goes
    // straight from 0 to 2.
    ASSERT_NO_FATAL_FAILURE(mart->Spend(1));
    EXPECT_EQ(mart->Manager()->MaxCustomer(), 2);
    mart->Run(5);
    EXPECT_EQ(Customers().size(), 2u);
    EXPECT_EQ(mart->Manager()->NumOfCustomer(), 2);
}

TEST_F(CustomerManagerTest, NobodyComesBeforeTheSaveIsRestored) {
    ASSERT_NO_FATAL_FAILURE(mart->Load());
    mart->Unlock({"bread"});
    ASSERT_NO_FATAL_FAILURE(mart->Spend(1364));
    // Shorter than the restore delay, so the session is loaded but its save is not yet applied.
    // Bread is unlocked and the coins allow six customers, which leaves the pending restore as the
    // only thing holding them back.
    mart->Run(0.4);
    EXPECT_FALSE(mart->Manager()->IsLoaded());
    EXPECT_TRUE(mart->Manager()->GetAvailableStoreShelf().empty());
    EXPECT_TRUE(Customers().empty());
}

TEST_F(CustomerManagerTest, AShelfWithEverySpotWantedIsOfferedAgainOnceACustomerHasItsBox) {
    ASSERT_NO_FATAL_FAILURE(mart->LoadAndRestore());
    mart->Unlock({"bread"});
    ASSERT_NO_FATAL_FAILURE(mart->Spend(1364));  // room for six
    mart->Run(8);
    CustomerManager* manager = mart->Manager();
    ASSERT_EQ(Customers().size(), 3u) << "the bread shelf has three spots";
    // Product 1 is bread. Three bookings fill its three spots, so the shelf drops off the offer
    // and customers stop at 3 although the cap is 6.
    EXPECT_EQ(manager->NumCustomerNeedStore(1), 3);
    EXPECT_TRUE(manager->GetAvailableStoreShelf().empty());

    CustomerBot* served = Customers()[0];
    mart->HandBox(*served);
    // Stops at the first moment the customer heads home, before a replacement can book the freed
    // spot. The counts below would otherwise be back at 3, as they are after two more seconds.
    ASSERT_TRUE(mart->RunUntil([&] { return served->StateName() == "GoHomeState"; }, 1.0));
    EXPECT_EQ(manager->NumCustomerNeedStore(1), 2);
    EXPECT_EQ(manager->NumOfCustomer(), 2);
    EXPECT_EQ(manager->GetAvailableStoreShelf(), std::vector<StoreShelf*>{mart->Shelf("Bread")});
    mart->Run(2);
    EXPECT_EQ(Customers().size(), 3u);
    EXPECT_EQ(manager->NumCustomerNeedStore(1), 3);
}

TEST_F(CustomerManagerTest, WithOneShelfOnOfferEveryOrderIsOneLineOfOneToFourUnits) {
    ASSERT_NO_FATAL_FAILURE(mart->LoadAndRestore());
    mart->Unlock({"bread"});
    CustomerManager* manager = mart->Manager();
    // Taken once and reused for all the orders. Asking the manager again would return no bread
    // shelf once its three spots were booked.
    const std::vector<StoreShelf*> available = manager->GetAvailableStoreShelf();
    ASSERT_EQ(available, std::vector<StoreShelf*>{mart->Shelf("Bread")});
    std::set<int> unitsSeen;
    for (int order = 1; order <= 200; ++order) {
        // Asking for orders already books the shelves, before any customer is spawned. It does not
        // check for free spots itself: the count climbs to 200 on a shelf with three, so callers
        // must pass only shelves that are on offer.
        const std::vector<ProductRequirement> lines = manager->GetNewOrders(available);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Product, mart->Product("bread"));
        EXPECT_EQ(lines[0].CurrentQuantity, 0);
        EXPECT_GE(lines[0].TotalQuantity, 1);
        EXPECT_LE(lines[0].TotalQuantity, 4);
        unitsSeen.insert(lines[0].TotalQuantity);
        EXPECT_EQ(manager->NumCustomerNeedStore(1), order) << "each order books the shelf once";
    }
    // Collecting the amounts proves that both ends of the range, 1 and 4, really occur, which the
    // bounds checks alone would not show.
    EXPECT_EQ(unitsSeen, (std::set<int>{1, 2, 3, 4}));
}

TEST(CustomerOrders, SixShelvesOnOfferStillGiveAtMostFourLinesForDifferentShelves) {
    World world;
    std::vector<std::unique_ptr<ProductData>> products;
    std::vector<StoreShelf*> shelves;
    for (int id = 1; id <= 6; ++id) {
        // Held by pointer so that each product keeps its address while the vector grows, because
        // the pile is given that raw address. Every shelf gets its own product ID, so different
        // IDs in an order mean different shelves.
        products.push_back(std::make_unique<ProductData>());
        products.back()->SetID(id);
        GameObject* object = world.CreateGameObject("Shelf " + std::to_string(id));
        auto* pile = object->AddComponent<FixedPositionProductContainer>();
        pile->SetProductData(products.back().get());
        auto* shelf = object->AddComponent<StoreShelf>();
        shelf->SetContainer(pile);
        shelves.push_back(shelf);
    }
    auto* manager = world.CreateGameObject("Customers")->AddComponent<CustomerManager>();
    std::set<std::size_t> lineCounts;
    for (int order = 0; order < 300; ++order) {
        const std::vector<ProductRequirement> lines = manager->GetNewOrders(shelves);
        lineCounts.insert(lines.size());
        std::set<int> ids;
        for (const ProductRequirement& line : lines) {
            ids.insert(line.Product->ID());
        }
        EXPECT_EQ(ids.size(), lines.size()) << "two lines for one shelf";
    }
    // Over 300 orders each line count from 1 to 4 turns up, and 5 or 6 does not, although six
    // shelves are on offer.
    EXPECT_EQ(lineCounts, (std::set<std::size_t>{1, 2, 3, 4}));
}

TEST_F(CustomerManagerTest, ShelvesInLockedAreasOrWithLockedProductsAreNeverOrderedFrom) {
    ASSERT_NO_FATAL_FAILURE(mart->LoadAndRestore());
    mart->Unlock({"bread", "milk", "juice"});  // juice's area is locked, eggs are not unlocked
    CustomerManager* manager = mart->Manager();
    EXPECT_EQ(manager->GetAvailableStoreShelf(),
              (std::vector<StoreShelf*>{mart->Shelf("Bread"), mart->Shelf("Milk")}));
    ASSERT_NO_FATAL_FAILURE(mart->Spend(1364));
    mart->Run(10);
    ASSERT_FALSE(Customers().empty());
    for (CustomerBot* customer : Customers()) {
        for (int id : ProductsOf(customer->Orders())) {
            // Bread is product 1 and milk is product 4, the two shelves that were available above.
            EXPECT_TRUE(id == 1 || id == 4) << "ordered product " << id;
        }
    }

    mart->Shelf("Juice")->GetGameObject().SetActive(true);
    mart->Unlock({"egg_box"});
    // Searched for the two new shelves rather than compared whole, because customers have booked
    // bread and milk by now and a fully booked shelf leaves the list.
    const std::vector<StoreShelf*> open = manager->GetAvailableStoreShelf();
    EXPECT_NE(std::find(open.begin(), open.end(), mart->Shelf("Juice")), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), mart->Shelf("Egg")), open.end());
}

TEST_F(CustomerManagerTest, OnQuitShoppersAreSavedAndComeBackWithTheirGoodsButNotThoseGoingHome) {
    ASSERT_NO_FATAL_FAILURE(mart->LoadAndRestore());
    mart->Unlock({"bread", "milk"});
    mart->Stock("Bread", 2);
    mart->Stock("Milk", 2);
    ASSERT_NO_FATAL_FAILURE(mart->Spend(20));  // room for three
    ASSERT_TRUE(mart->RunUntil([&] { return Customers().size() == 3; }, 6.0));
    mart->Run(4);  // they reach the shelves and take what there is
    CustomerBot* leaving = Customers()[2];
    mart->HandBox(*leaving);
    // Long enough for the served customer to leave the list, yet short enough that nobody has
    // taken its place; the size check below guards both.
    mart->Run(0.6);
    ASSERT_EQ(Customers().size(), 2u);

    // Holds plain values, not bots, because the restart destroys every customer these are read
    // from.
    struct Saved {
        Vector3 position;
        std::vector<std::tuple<int, int, int>> lines;
        int carried;
    };
    std::vector<Saved> saved;
    for (CustomerBot* customer : Customers()) {
        Saved entry{customer->GetTransform().Position(), {}, customer->Collector()->Count()};
        for (const ProductRequirement& line : customer->Orders()) {
            entry.lines.emplace_back(line.Product->ID(), line.CurrentQuantity, line.TotalQuantity);
        }
        saved.push_back(entry);
    }
    const int breadWanted = mart->Manager()->NumCustomerNeedStore(1);
    const int milkWanted = mart->Manager()->NumCustomerNeedStore(4);
    // If nobody carried anything, comparing the carried counts after the restart would pass
    // without proving that goods are restored.
    ASSERT_GT(saved[0].carried + saved[1].carried, 0) << "the case needs goods in hand";

    Restart();
    ASSERT_NO_FATAL_FAILURE(mart->Load());
    // Returns as soon as the restore is done, so the customers are compared before they have
    // walked on or been joined by new ones.
    ASSERT_TRUE(mart->RunUntil([&] { return mart->Manager()->IsLoaded(); }, 1.0));
    ASSERT_EQ(Customers().size(), 2u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        CustomerBot* customer = Customers()[i];
        const Vector3 position = customer->GetTransform().Position();
        // Positions are saved with two decimals, so rounding alone can shift one by up to 0.005.
        EXPECT_NEAR(position.x, saved[i].position.x, 0.01f) << i;
        EXPECT_NEAR(position.z, saved[i].position.z, 0.01f) << i;
        std::vector<std::tuple<int, int, int>> lines;
        for (const ProductRequirement& line : customer->Orders()) {
            lines.emplace_back(line.Product->ID(), line.CurrentQuantity, line.TotalQuantity);
        }
        EXPECT_EQ(lines, saved[i].lines) << i;
        EXPECT_EQ(customer->Collector()->Count(), saved[i].carried) << i;
    }
    EXPECT_EQ(mart->Manager()->NumCustomerNeedStore(1), breadWanted);
    EXPECT_EQ(mart->Manager()->NumCustomerNeedStore(4), milkWanted);
    EXPECT_EQ(mart->Manager()->NumOfCustomer(), 2);
}

TEST_F(CustomerManagerTest, TheSaveIsCompactJsonInDeclarationOrderWithVectorsAsTexts) {
    ASSERT_NO_FATAL_FAILURE(mart->LoadAndRestore());
    mart->Unlock({"bread"});
    CustomerManager* manager = mart->Manager();
    // This call is what books bread once, giving the 1 in the shelf text below. The quantity is
    // then fixed at 2, since an order may ask for anything from 1 to 4.
    std::vector<ProductRequirement> lines = manager->GetNewOrders({mart->Shelf("Bread")});
    lines[0].TotalQuantity = 2;
    CustomerBot* customer = manager->SpawnCustomer(Vector3(12.5f, 0, -3.25f), lines);
    // Position and angles are set after the spawn and no frame runs before the save, so the stored
    // text depends on these values alone.
    customer->GetTransform().SetPosition(Vector3(12.5f, 0, -3.25f));
    customer->GetTransform().SetLocalEulerAngles(Vector3(0, 90, 0));
    manager->Save();

    EXPECT_EQ(manager->ShelfStateKey(), "CUSTOMER_SHELF_STATE3a893d89ab6047448d1fa705196f882c");
    // Shelves with no demand are written too, with a 0, and the order 1, 4, 2, 3 is not sorted by
    // product ID.
    EXPECT_EQ(
        PlayerPrefs::GetString(manager->ShelfStateKey()),
        R"j({"Datas":[{"ProductID":1,"NumCustomerNeedStore":1},)j"
        R"j({"ProductID":4,"NumCustomerNeedStore":0},{"ProductID":2,"NumCustomerNeedStore":0},)j"
        R"j({"ProductID":3,"NumCustomerNeedStore":0}]})j");
    EXPECT_EQ(manager->CustomerStateKey(), "CUSTOMER_STATE3a893d89ab6047448d1fa705196f882c");
    // The field names are part of the stored format exactly as spelled here: renaming one would
    // leave existing saves unmatched.
    EXPECT_EQ(PlayerPrefs::GetString(manager->CustomerStateKey()),
              R"j({"Datas":[{"Vector3Position":"(12.50, 0.00, -3.25)",)j"
              R"j("Vector3LocalEuleurAngle":"(0.00, 90.00, 0.00)","CustomerRequirement":)j"
              R"j([{"Product":1,"CurrentQuantity":0,"TotalQuantity":2}]}]})j");
}

TEST(CustomerVectorText, TwoDecimalsWithAPointAndNoNegativeZero) {
    const std::vector<std::pair<Vector3, std::string>> table = {
        {Vector3(12.5f, 0, -3.25f), "(12.50, 0.00, -3.25)"},
        {Vector3(0.004f, -0.004f, 359.996f), "(0.00, 0.00, 360.00)"},
        {Vector3(-0.006f, 1234.5f, 1.0f / 3), "(-0.01, 1234.50, 0.33)"},
    };
    for (const auto& [value, text] : table) {
        EXPECT_EQ(CustomerManager::ToVectorText(value), text);
    }
}

TEST_F(CustomerManagerTest, QuittingBeforeTheRestoreKeepsTheSavedCustomers) {
    ASSERT_NO_FATAL_FAILURE(mart->Load());
    const std::string customers =
        R"j({"Datas":[{"Vector3Position":"(-3.00, 0.00, -7.00)","Vector3LocalEuleurAngle":)j"
        R"j("(0.00, 0.00, 0.00)","CustomerRequirement":[{"Product":1,"CurrentQuantity":0,)j"
        R"j("TotalQuantity":2}]}]})j";
    // Lists bread alone, while a real save names every shelf, so any write by the manager would
    // change this text and be noticed.
    const std::string shelves = R"j({"Datas":[{"ProductID":1,"NumCustomerNeedStore":1}]})j";
    const std::string customerKey = mart->Manager()->CustomerStateKey();
    const std::string shelfKey = mart->Manager()->ShelfStateKey();
    PlayerPrefs::SetString(customerKey, customers);
    PlayerPrefs::SetString(shelfKey, shelves);
    // Quits while the restore is still pending. Saving at that point would replace the stored
    // customers with an empty list.
    mart->Run(0.2);
    mart->world.Quit();
    EXPECT_EQ(PlayerPrefs::GetString(customerKey), customers);
    EXPECT_EQ(PlayerPrefs::GetString(shelfKey), shelves);
}

// A save the game did not write as it reads (damaged, hand-edited, or from a catalogue that has
// since lost a product) costs only the customers it cannot describe, each with one warning
// naming the key, and the shelves are booked for exactly the customers that came back.
TEST_F(CustomerManagerTest, DamagedSavesAreReportedNamingTheKeyAndSkipped) {
    const std::string good =
        R"j({"Vector3Position":"(-3.00, 0.00, -7.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)j"
        R"j("CustomerRequirement":[{"Product":1,"CurrentQuantity":1,"TotalQuantity":2}]})j";
    const std::string unknownProduct =
        R"j({"Vector3Position":"(-4.00, 0.00, -7.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)j"
        R"j("CustomerRequirement":[{"Product":999,"CurrentQuantity":0,"TotalQuantity":2}]})j";
    // Two billion still fits in a 32-bit int, so the record parses and has to be refused for its
    // size.
    const std::string absurdCount =
        R"j({"Vector3Position":"(-5.00, 0.00, -7.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)j"
        R"j("CustomerRequirement":[{"Product":4,"CurrentQuantity":2000000000,"TotalQuantity":2000000000}]})j";
    // Claims four bookings, more than any case restores. The expected count of 0 or 1 shows that
    // bookings follow the restored customers, not this stored number.
    const std::string fourBread = R"j({"Datas":[{"ProductID":1,"NumCustomerNeedStore":4}]})j";
    struct Case {
        const char* name;
        std::string shelves;
        std::string customers;
        const char* damagedKey;  // "shelf" or "customer"
        std::size_t restored;
    };
    // The unusable record comes last in one case and first in another, so skipping it must neither
    // undo the customer before it nor stop the one after it.
    const std::vector<Case> cases = {
        {"customers not JSON", fourBread, "{\"Datas\":[", "customer", 0},
        {"customers of another shape", fourBread, R"j({"Datas":{}})j", "customer", 0},
        {"a product no longer sold", fourBread,
         R"j({"Datas":[)j" + good + "," + unknownProduct + "]}", "customer", 1},
        {"counts no customer is given", fourBread,
         R"j({"Datas":[)j" + absurdCount + "," + good + "]}", "customer", 1},
        {"shelf demand not JSON", "{oops", R"j({"Datas":[)j" + good + "]}", "shelf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mart.reset();  // one session at a time
        mart = std::make_unique<CustomerSession>(*store);
        ASSERT_NO_FATAL_FAILURE(mart->Load());
        const std::string shelfKey = mart->Manager()->ShelfStateKey();
        const std::string customerKey = mart->Manager()->CustomerStateKey();
        // Written after loading but before the delay has passed, so the restore reads these texts.
        // No coins are spent, the cap stays 0, and every customer counted below therefore comes
        // from the save.
        PlayerPrefs::SetString(shelfKey, c.shelves);
        PlayerPrefs::SetString(customerKey, c.customers);
        LogCapture log;
        mart->Run(CustomerManager::LOAD_DELAY + 0.1);

        const std::vector<std::string> warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        const std::string& damaged = std::string(c.damagedKey) == "shelf" ? shelfKey : customerKey;
        EXPECT_NE(warnings[0].find("'" + damaged + "'"), std::string::npos) << warnings[0];
        EXPECT_EQ(Customers().size(), c.restored);
        EXPECT_EQ(mart->Manager()->NumCustomerNeedStore(1), static_cast<int>(c.restored))
            << "bread is booked once per restored customer";
    }
}

// No play leaves more customers in a mart than the highest cap, six: a save with thousands of
// them was not written by the game. The first six come back, in stored order, the shelves are
// booked for exactly those, and one warning says what was left out.
TEST_F(CustomerManagerTest, StoredCustomersBeyondTheCapAreLeftOutWithOneWarning) {
    // The index is stored in the x position, -3 for record 0 and -8 for record 5, so the order of
    // the restored customers can be read from where they stand.
    const auto record = [](int index, const std::string& lines) {
        return R"j({"Vector3Position":"()j" + std::to_string(-3 - index) +
               R"j(.00, 0.00, -7.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)j"
               R"j("CustomerRequirement":[)j" +
               lines + "]}";
    };
    const std::string bread = R"j({"Product":1,"CurrentQuantity":0,"TotalQuantity":2})j";
    const std::string absurd = R"j({"Product":1,"CurrentQuantity":0,"TotalQuantity":999})j";
    struct Case {
        const char* name;
        std::string lines;  // of every stored customer
        std::size_t restored;
    };
    // In the second case every record is unusable, since 999 units is far above the 4 a customer
    // may want. It must still give one warning, not one per record.
    const std::vector<Case> cases = {
        {"ten thousand shoppers", bread, 6},
        {"ten thousand shoppers no customer could be", absurd, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mart.reset();
        // Replaced only after the session is destroyed, because that session was built on the old
        // store. Each case then starts with no saved data.
        store = PreferenceStore::InMemory();
        mart = std::make_unique<CustomerSession>(*store);
        ASSERT_NO_FATAL_FAILURE(mart->Load());
        mart->Unlock({"bread"});
        std::string customers = R"j({"Datas":[)j";
        for (int index = 0; index < 10000; ++index) {
            customers += (index ? "," : "") + record(index, c.lines);
        }
        PlayerPrefs::SetString(mart->Manager()->CustomerStateKey(), customers + "]}");
        PlayerPrefs::SetString(mart->Manager()->ShelfStateKey(),
                               R"j({"Datas":[{"ProductID":1,"NumCustomerNeedStore":10000}]})j");
        LogCapture log;
        mart->Run(CustomerManager::LOAD_DELAY + 0.1);

        const std::vector<std::string> warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'" + mart->Manager()->CustomerStateKey() + "'"),
                  std::string::npos)
            << warnings[0];
        ASSERT_EQ(Customers().size(), c.restored);
        for (std::size_t index = 0; index < c.restored; ++index) {
            // Neighbouring records stand 1 apart, so a tolerance of 0.5 still tells them apart
            // while allowing for steps taken in the 0.1 seconds after the restore.
            EXPECT_NEAR(Customers()[index]->GetTransform().Position().x,
                        -3.0f - static_cast<float>(index), 0.5f)
                << "stored order: " << index;
        }
        EXPECT_EQ(mart->Manager()->NumCustomerNeedStore(1), static_cast<int>(c.restored))
            << "bread is booked once per restored customer";
    }
}

}  // namespace
