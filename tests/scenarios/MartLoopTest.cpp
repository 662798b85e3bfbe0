#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/PlayerWalker.h"
#include "app/StickDriver.h"
#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "data/DataIdentifier.h"
#include "data/DataManager.h"
#include "goods/MoneyContainer.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "progression/BuyZone.h"
#include "stations/CashierDesk.h"
#include "stations/PackagingBox.h"
#include "support/AdsWithoutFill.h"
#include "vehicles/ProductRequirement.h"

using namespace engine;

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int BREAD = 1;

// Where the customers stand, in spawn order.
std::vector<Vector3> CustomerPositions(World& world) {
    std::vector<Vector3> positions;
    for (CustomerManager* manager : world.FindObjectsOfType<CustomerManager>()) {
        for (const Ref<CustomerBot>& customer : manager->SpawnedCustomers()) {
            if (customer) {
                positions.push_back(customer->GetTransform().Position());
            }
        }
    }
    return positions;
}

// What a restart must bring back, written as text so a second process can hand it over.
std::string Snapshot(World& world) {
    std::ostringstream out;
    DataManager& data = *DataManager::Ins();
    out << "coin " << data.Coin() << "\n"
        << "earned " << data.TotalCoinEarned() << " " << data.GetCoinEarnedInMap(0) << "\n"
        << "used " << data.GetCoinUsedInMap(0) << "\n";
    std::map<std::string, int> piles;
    for (ProductContainer* pile : world.FindObjectsOfType<ProductContainer>()) {
        piles[pile->Identifier()->UniqueID()] = pile->ProductCount();
    }
    for (const auto& [id, count] : piles) {
        out << "pile " << id << " " << count << "\n";
    }
    std::map<std::string, std::string> zones;
    for (BuyZone* zone : world.FindObjectsOfType<BuyZone>(true)) {
        zones[zone->Identifier()->UniqueID()] = std::to_string(zone->IsUnlocked()) + " " +
                                                std::to_string(zone->IsBought()) + " " +
                                                std::to_string(zone->CoinToBuy());
    }
    for (const auto& [id, state] : zones) {
        out << "zone " << id << " " << state << "\n";
    }
    for (CustomerManager* manager : world.FindObjectsOfType<CustomerManager>()) {
        for (const Ref<CustomerBot>& customer : manager->SpawnedCustomers()) {
            if (!customer) {
                continue;
            }
            out << "customer carrying " << customer->Collector()->Count() << " wants";
            for (const ProductRequirement& order : customer->Orders()) {
                out << " " << order.Product->ID() << ":" << order.CurrentQuantity << "/"
                    << order.TotalQuantity;
            }
            out << "\n";
        }
    }
    return out.str();
}

// The first mart from a fresh save, played only through the on-screen joystick: the road of
// one sale from the first purchase to the coins in the player's pocket, then a quit and a
// restart from the same save folder.
class MartLoop : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(saveDir);
        game = Launch();
    }
    void TearDown() override {
        walker.reset();
        stick.reset();
        game.reset();
        std::filesystem::remove_all(saveDir);
    }

    // Boots the game and runs it until the mart shows (or, for a restart, until the saved
    // customers are back, before they walk off).
    std::unique_ptr<GameApp> Launch(bool untilCustomersRestored = false) {
        LaunchOptions options;
        options.headless = true;
        options.saveDir = saveDir.string();
        options.contentDir = std::string(CORNERMART_SOURCE_DIR) + "/content";
        options.adNetwork = AdsWithoutFill();
        auto launched = std::make_unique<GameApp>(options);
        launched->Boot();
        for (int frame = 0; frame < 600 && SceneManager::GetActiveScene().name != "Map 0";
             ++frame) {
            launched->Step();
        }
        for (int frame = 0; frame < 120; ++frame) {
            if (untilCustomersRestored &&
                launched->GetWorld().FindObjectsOfType<CustomerManager>().front()->IsLoaded()) {
                break;
            }
            launched->Step();  // the loading screen uncovers the mart
        }
        return launched;
    }

    void TakeTheStick() {
        stick = std::make_unique<StickDriver>(game->GetWorld());
        walker = std::make_unique<PlayerWalker>(*stick);
    }

    World& GetWorld() { return game->GetWorld(); }

    GameObject& Object(const char* path) {
        GameObject* found = GetWorld().FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found) {
            throw std::runtime_error(std::string("no object ") + path);
        }
        return *found;
    }

    Player& ThePlayer() { return *GetWorld().FindObjectsOfType<Player>().front(); }
    StackCollector& Carried() { return *ThePlayer().Collector(); }

    // Runs frames until `done` holds; false when `seconds` of game time ran out first.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < seconds * FRAMES_PER_SECOND; ++frame) {
            if (done()) {
                return true;
            }
            game->Step();
        }
        return done();
    }

    // True while the player stands inside the object's trigger box (seen from above).
    bool Inside(GameObject& zone) {
        return PlayerWalker::StandsWellInside(ThePlayer(), *zone.GetComponent<BoxCollider>(), 0.2f);
    }

    // Walks into the middle of the object's trigger and lets go of the stick there.
    bool WalkInto(GameObject& zone) {
        auto* box = zone.GetComponent<BoxCollider>();
        const Vector3 centre = zone.GetTransform().TransformPoint(box->Center());
        const bool arrived = StepUntil(
            [&] { return walker->Steer(ThePlayer(), centre, 0.25f) || Inside(zone); }, 20.0);
        walker->Stop();
        return arrived && Inside(zone);
    }

    // One trip: three loaves from the oven onto the bread shelf.
    void FetchBread() {
        ASSERT_TRUE(WalkInto(Object("Machines/Bread Oven/Output")));
        ASSERT_TRUE(StepUntil([&] { return Carried().Count() == 3; }, 20.0))
            << "a new player carries three";
        ASSERT_TRUE(WalkInto(Object("Shelves/Bread Shelf Area/Bread Shelf/Pile")));
        ASSERT_TRUE(StepUntil([&] { return Carried().IsEmpty(); }, 5.0));
    }

    CustomerManager& Customers() {
        return *GetWorld().FindObjectsOfType<CustomerManager>().front();
    }

    CustomerBot* FirstCustomerIn(const std::string& state) {
        for (const Ref<CustomerBot>& customer : Customers().SpawnedCustomers()) {
            if (customer && customer->StateName() == state) {
                return customer.Get();
            }
        }
        return nullptr;
    }

    // Keeps the bread shelf stocked until some customer has finished shopping.
    CustomerBot* StockUntilSomeoneQueues() {
        auto& shelf =
            *Object("Shelves/Bread Shelf Area/Bread Shelf/Pile").GetComponent<ProductContainer>();
        for (int trip = 0; trip < 8; ++trip) {
            const bool queued = StepUntil(
                [&] {
                    return FirstCustomerIn("QueingState") ||
                           (shelf.ProductCount() == 0 && FirstCustomerIn("BuyingState"));
                },
                60.0);
            EXPECT_TRUE(queued) << "nobody came to shop";
            if (CustomerBot* done = FirstCustomerIn("QueingState")) {
                return done;
            }
            FetchBread();
        }
        return nullptr;
    }

    std::filesystem::path saveDir = std::filesystem::temp_directory_path() /
                                    ("cornermart-mart-loop-" + std::to_string(getpid()));
    std::unique_ptr<GameApp> game;
    std::unique_ptr<StickDriver> stick;
    std::unique_ptr<PlayerWalker> walker;
};

TEST_F(MartLoop, OneSaleFromAFreshSaveAndEverythingIsBackAfterARestart) {
    TakeTheStick();
    DataManager& data = *DataManager::Ins();
    ASSERT_EQ(data.Coin(), 10) << "a fresh save";

    // The first zone is paid from the starting coins and opens the bread shelf.
    GameObject& firstZone = Object("Buy Zones/Bread Shelf Zone");
    ASSERT_TRUE(WalkInto(firstZone));
    ASSERT_TRUE(StepUntil([&] { return firstZone.GetComponent<BuyZone>()->IsBought(); }, 5.0));
    EXPECT_EQ(data.Coin(), 3);
    EXPECT_GE(data.GetCoinUsedInMap(0), 7) << "enough spent for customers to come";
    EXPECT_TRUE(Object("Shelves/Bread Shelf Area").ActiveInHierarchy());
    EXPECT_EQ(Customers().MaxCustomer(), 2);

    FetchBread();
    CustomerBot* buyer = StockUntilSomeoneQueues();
    ASSERT_NE(buyer, nullptr) << "a customer took its goods and queued";
    int units = 0;
    for (const ProductRequirement& order : buyer->Orders()) {
        EXPECT_EQ(order.Product->ID(), BREAD) << "only bread is on sale yet";
        EXPECT_EQ(order.CurrentQuantity, order.TotalQuantity);
        units += order.TotalQuantity;
    }
    EXPECT_EQ(buyer->Collector()->Count(), units) << "the goods are in its hands";
    const int payment = units * ProductData::FindByID(BREAD)->Price();

    // Served while the player stands at the till: a fifth of a second per good, half a second
    // to close the box and half a second for the box to fly over.
    GameObject& till = Object("Checkout/Cashier Desk");
    auto& desk = *till.GetComponent<CashierDesk>();
    MoneyContainer& money = *desk.GetMoneyContainer();
    ASSERT_TRUE(WalkInto(till));
    const int billsBefore = money.ProductCount();  // the walk may cross the pile
    ASSERT_TRUE(StepUntil([&] { return desk.IsPacking(); }, 30.0))
        << "the customer reached the till";
    const std::int64_t packingFrom = GetWorld().Clock().frameCount;
    ASSERT_TRUE(StepUntil([&] { return buyer->StateName() == "GoHomeState"; }, 10.0));
    const double packed =
        static_cast<double>(GetWorld().Clock().frameCount - packingFrom) / FRAMES_PER_SECOND;
    EXPECT_NEAR(packed, 0.2 * units + 0.5 + 0.5, 0.05) << units << " goods";
    ASSERT_NE(buyer->CurrentBox(), nullptr) << "it walks home with the box";
    EXPECT_EQ(buyer->CurrentBox()->GetTransform().Parent(), &buyer->GetTransform());
    ASSERT_TRUE(StepUntil([&] { return money.ProductCount() == billsBefore + payment; }, 5.0))
        << "one bill per coin of the goods' prices: " << billsBefore << " + " << payment
        << " expected, " << money.ProductCount() << " there";

    // The bills fly to the player one per physics step and pay a coin each.
    const int coinsBefore = data.Coin();
    const int bills = money.ProductCount();
    ASSERT_TRUE(WalkInto(Object("Checkout/Cashier Desk/Money")));
    ASSERT_TRUE(StepUntil([&] { return money.ProductCount() == 0; }, 10.0));
    EXPECT_EQ(data.Coin(), coinsBefore + bills);
    EXPECT_GE(data.Coin() - coinsBefore, payment);

    // The next zone, shown since the first was bought, is paid in part and left.
    GameObject& nextZone = Object("Buy Zones/Orange Tree Zone");
    BuyZone& orangeTree = *nextZone.GetComponent<BuyZone>();
    ASSERT_TRUE(orangeTree.IsUnlocked());
    ASSERT_TRUE(WalkInto(nextZone));
    ASSERT_TRUE(
        StepUntil([&] { return orangeTree.CoinToBuy() < orangeTree.OriginalPrice(); }, 2.0));
    ASSERT_TRUE(WalkInto(Object("Checkout/Cashier Desk")));
    ASSERT_GT(orangeTree.CoinToBuy(), 0) << "left before it was paid";

    // Somebody is shopping with goods in hand when the game quits.
    auto hasTakenGoods = [&] {
        for (const Ref<CustomerBot>& customer : Customers().SpawnedCustomers()) {
            if (customer && customer->StateName() == "BuyingState" &&
                customer->Collector()->Count() > 0) {
                return true;
            }
        }
        return false;
    };
    for (int trip = 0; trip < 4 && !hasTakenGoods(); ++trip) {
        FetchBread();
        StepUntil(hasTakenGoods, 30.0);
    }
    ASSERT_TRUE(hasTakenGoods()) << "a customer is half way through its order";
    walker.reset();
    stick.reset();
    const std::string beforeQuit = Snapshot(GetWorld());
    const std::vector<Vector3> standingBeforeQuit = CustomerPositions(GetWorld());
    game->Shutdown();
    game.reset();

    // A new process starts on the same save and reports what it finds.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        std::string report;
        try {
            auto restarted = Launch(true);
            report = Snapshot(restarted->GetWorld());
            for (const Vector3& at : CustomerPositions(restarted->GetWorld())) {
                report += "stands " + std::to_string(at.x) + " " + std::to_string(at.z) + "\n";
            }
            restarted->Shutdown();
        } catch (const std::exception& error) {
            report = std::string("failed: ") + error.what();
        }
        const ssize_t written = write(channel[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string afterRestart;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
        afterRestart.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<Vector3> standingAfterRestart;
    std::istringstream lines(afterRestart);
    std::string restored;
    for (std::string line; std::getline(lines, line);) {
        float x = 0.0f;
        float z = 0.0f;
        if (std::sscanf(line.c_str(), "stands %f %f", &x, &z) == 2) {
            standingAfterRestart.emplace_back(x, 0.0f, z);
        } else {
            restored += line + "\n";
        }
    }
    EXPECT_EQ(restored, beforeQuit);
    ASSERT_EQ(standingAfterRestart.size(), standingBeforeQuit.size());
    for (std::size_t i = 0; i < standingBeforeQuit.size(); ++i) {
        const Vector3 saved = standingBeforeQuit[i];
        EXPECT_LT(Vector3::Distance(Vector3(saved.x, 0.0f, saved.z), standingAfterRestart[i]), 0.1f)
            << "customer " << i << " is back where it stood";
    }
}

}  // namespace
