#pragma once

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "data/DataManager.h"
#include "flow/MartManager.h"
#include "foundation/PoolObjects.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "stations/CashierDesk.h"
#include "stations/PackagingBox.h"
#include "stations/StoreShelf.h"
#include "ui/PlayGUI.h"
#include "ui/RequirementDisplay.h"

namespace customer_test {

constexpr double FRAME = 1.0 / 60.0;

// One session of the "Fixture Customers" mart: bread, milk and egg shelves (three spots each),
// a juice shelf in a locked (inactive) area, one cashier desk, the customer manager with its
// spawn and home points. Every product starts locked and no money is spent, so nobody comes
// until a test says so. The save is the caller's, so a second session can read what the
// first one left; only one session may exist at a time.
class CustomerSession {
public:
    explicit CustomerSession(engine::PreferenceStore& store) {
        engine::PlayerPrefs::Use(&store);
        engine::GameObject* kit = world.CreateGameObject("Kit");
        world.DontDestroyOnLoad(*kit);
        pool = kit->AddComponent<NimloExtension::Common::PoolObjects>();
        data = kit->AddComponent<DataManager>();
        world.Scenes().SetSource(&library);
        engine::Resources::SetSource(&library);
    }
    ~CustomerSession() { engine::Resources::SetSource(nullptr); }
    CustomerSession(const CustomerSession&) = delete;
    CustomerSession& operator=(const CustomerSession&) = delete;

    // The scene's first frame has run; the manager restores its save 0.5 s later.
    void Load() {
        auto operation = world.Scenes().LoadSceneAsync("Fixture Customers");
        ASSERT_TRUE(operation);
        for (int frame = 0; frame < 30 && !operation->IsDone(); ++frame) {
            world.Frame(FRAME);
        }
        ASSERT_TRUE(operation->IsDone());
        world.Frame(FRAME);
        ASSERT_NE(Manager(), nullptr);
    }
    // Past the manager's delayed restore.
    void LoadAndRestore() {
        ASSERT_NO_FATAL_FAILURE(Load());
        Run(CustomerManager::LOAD_DELAY + 0.1);
        ASSERT_TRUE(Manager()->IsLoaded());
    }

    void Run(double seconds) {
        for (double elapsed = 0; elapsed < seconds - 1e-9; elapsed += FRAME) {
            world.Frame(FRAME);
        }
    }
    // Runs until `done` holds; false after `seconds`.
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        for (double elapsed = 0; elapsed < seconds; elapsed += FRAME) {
            if (done()) {
                return true;
            }
            world.Frame(FRAME);
        }
        return done();
    }

    template <class T>
    T* Find(const std::string& path) {
        engine::GameObject* object = world.FindByPath(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    CustomerManager* Manager() { return Find<CustomerManager>("Customer Manager"); }
    CashierDesk* Desk() { return Find<CashierDesk>("Cashier Desk"); }
    StoreShelf* Shelf(const std::string& name) { return Find<StoreShelf>(name + " Shelf"); }
    ProductData* Product(const std::string& name) {
        return library.FindAsset<ProductData>("products/" + name);
    }

    // Customers may ask for these products from now on.
    void Unlock(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Product(name)->SetIsUnlocked(true);
        }
    }
    // Money spent in this mart, as buying zones spend it; the manager hears of it.
    void Spend(int coins) {
        data->SetCoin(data->Coin() + coins);
        ASSERT_TRUE(data->UseCoinInMap(coins));
    }
    void Stock(const std::string& shelf, int count) {
        for (int good = 0; good < count; ++good) {
            Shelf(shelf)->Container()->GenerateObject();
        }
    }

    // An order line of a product of the fixture.
    ProductRequirement Line(const std::string& product, int taken, int wanted) {
        return ProductRequirement{Product(product), taken, wanted};
    }
    // A customer of that template, brought in as the manager does but without booking any
    // shelf; the order list lives as long as the session.
    CustomerBot* SpawnFromTemplate(const std::string& name, std::vector<ProductRequirement> lines,
                                   engine::Vector3 position = engine::Vector3(-12, 0, -8)) {
        auto* prefab =
            library.FindTemplate("prefabs/characters/" + name)->GetComponent<CustomerBot>();
        auto* customer = pool->SpawnObject<CustomerBot>(prefab, &Manager()->GetTransform());
        customer->GetTransform().SetPosition(position);
        orderLists.push_back(std::move(lines));
        customer->SetOrders(&orderLists.back());
        customer->ResetStates();
        return customer;
    }

    // A play screen for the customers' order bubbles. Call after Load (the scene load would
    // remove it) and before customers spawn; without one customers show no orders.
    void InstallPlayScreen() { world.CreateGameObject("Play Screen")->AddComponent<PlayGUI>(); }

    // What a desk does once the goods are packed: a box from the pool goes to the customer,
    // whose hands it reaches 0.5 s later.
    PackagingBox* HandBox(CustomerBot& customer) {
        auto* prefab =
            library.FindTemplate("prefabs/goods/PackagingBox")->GetComponent<PackagingBox>();
        auto* box = pool->SpawnObject<PackagingBox>(prefab, nullptr);
        customer.GoHome(box, nullptr);
        return box;
    }

    engine::World world{engine::WorldSettings{.sceneLoadFrames = 1}};
    engine::ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world};
    NimloExtension::Common::PoolObjects* pool = nullptr;
    DataManager* data = nullptr;
    std::list<std::vector<ProductRequirement>> orderLists;
};

using test_support::LogCapture;
using test_support::LogLine;

}  // namespace customer_test
