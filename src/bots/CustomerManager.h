#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bots/ShelfState.h"
#include "foundation/DelayCaller.h"
#include "foundation/Service.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "vehicles/ProductRequirement.h"

class CustomerBot;
class DataIdentifier;
class StoreShelf;
struct CustomerDatas;

// Keeps the mart populated: every timeDelay seconds one customer comes in while the mart is
// below its cap (set by the money spent in this mart) and some shelf has a free spot for one
// more customer. It invents the orders, counts per shelf how many customers still want its
// product, and on quit saves that count and every shopping customer, which come back 0.5 s
// after the next start.
class CustomerManager : public NimloExtension::Common::Service {
public:
    // Save keys; the manager's identifier's UniqueID follows directly.
    static constexpr const char* CUSTOMER_SHELF_STATE = "CUSTOMER_SHELF_STATE";
    static constexpr const char* CUSTOMER_STATE = "CUSTOMER_STATE";
    static constexpr float LOAD_DELAY = 0.5f;  // real seconds after the first frame
    static constexpr int MAX_ORDERS = 4;
    static constexpr int MAX_UNITS_PER_ORDER = 4;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    engine::Transform* CustomerHomePosition() const { return customerHomePosition.Get(); }
    // Null (and nothing counted) when no customer template can be spawned.
    CustomerBot* SpawnCustomer(engine::Vector3 startPosition,
                               std::vector<ProductRequirement> orders);
    // Bookkeeping once a customer has its box: it no longer counts, is no longer saved and no
    // longer books its shelves.
    void OnCustomerRecyle(CustomerBot* customer);
    // Shelves, in shelf-state order, that are unlocked (active), have a spot left for one
    // more wanting customer and sell an unlocked product.
    std::vector<StoreShelf*> GetAvailableStoreShelf() const;
    // 1 to 4 lines for different shelves, 1 to 4 units each; books each picked shelf.
    std::vector<ProductRequirement> GetNewOrders(std::vector<StoreShelf*> availableStores);
    static int GetMaxCustomerByUsedCoin(int usedCoin);
    void CheckToSpawnCustomer();
    void OnUsedCoinNumChange();
    void Load();
    void Save();

    // The "(x, y, z)" text of saved vectors, two decimals each.
    static std::string ToVectorText(engine::Vector3 value);

    const std::vector<engine::Ref<CustomerBot>>& SpawnedCustomers() const {
        return spawnedCustomers;
    }
    int MaxCustomer() const { return maxCustomer; }
    int NumOfCustomer() const { return numOfCustomer; }
    bool IsLoaded() const { return isLoaded; }
    // How many customers want that product; 0 for a product without a shelf.
    int NumCustomerNeedStore(int productID) const;
    // In storeShelfs order, keyed by product ID.
    const std::vector<std::pair<int, ShelfState>>& ShelfStates() const { return shelfStates; }
    std::string ShelfStateKey() const;
    std::string CustomerStateKey() const;
    // The customers stored under `key` that can come back; `martCap`, the cap of the mart
    // reading them, is named in the one warning about what is left out.
    static CustomerDatas ReadCustomers(const std::string& key, const std::string& json, int martCap,
                                       bool& damaged);

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("customerPrefabs", &CustomerManager::customerPrefabs);
        r.Field("customerSpawnPositions", &CustomerManager::customerSpawnPositions);
        r.Field("timeDelay", &CustomerManager::timeDelay);
        r.Field("storeShelfs", &CustomerManager::storeShelfs);
        r.Field("customerHomePosition", &CustomerManager::customerHomePosition);
        r.Field("identifier", &CustomerManager::identifier);
        r.Field("maxCustomer", &CustomerManager::maxCustomer);
    }

private:
    ShelfState* FindShelfState(int productID);
    void LoadShelfStates(bool& damaged);
    void LoadCustomers(bool& damaged);
    void RebuildShelfDemand();

    std::vector<engine::Ref<CustomerBot>> customerPrefabs;  // prefab assets
    std::vector<engine::Ref<engine::Transform>> customerSpawnPositions;
    float timeDelay = 5.0f;  // seconds between spawn attempts
    // No two shelves of the list may sell the same product.
    std::vector<engine::Ref<StoreShelf>> storeShelfs;  // sic: the scene field's spelling
    engine::Ref<engine::Transform> customerHomePosition;
    engine::Ref<DataIdentifier> identifier;

    int maxCustomer = 0;
    std::unique_ptr<DelayCaller> caller;
    int numOfCustomer = 0;
    std::vector<std::pair<int, ShelfState>> shelfStates;
    std::vector<engine::Ref<CustomerBot>> spawnedCustomers;
    // The order list each customer object holds, kept until that object's next spawn (a
    // customer walking home still points at it).
    std::map<const CustomerBot*, std::unique_ptr<std::vector<ProductRequirement>>> ordersOf;
    bool isLoaded = false;
};
