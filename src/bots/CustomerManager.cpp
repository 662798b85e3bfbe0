/*
 * Fills one mart with customers and keeps count of how many of them still want each shelf's
 * product. A timed check in Update compares the number of customers with a cap derived from the
 * coins spent, picks shelves that have room, books them while inventing the orders, and spawns a
 * pooled customer with those orders. When that customer is done, its callback takes it off the
 * list and releases the same bookings. Saving writes the counts and the customers as two records
 * that must agree; loading takes the counts as stored and recounts them from the restored
 * customers only if something did not read. Load has to run before spawning, because it builds the
 * shelf list.
 */
#include "bots/CustomerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "bots/CustomerBot.h"
#include "bots/CustomerData.h"
#include "bots/CustomerDatas.h"
#include "bots/ListShelfStateData.h"
#include "data/DataIdentifier.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/ListExtension.h"
#include "foundation/PoolObjects.h"
#include "foundation/Vector3Extension.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "platform/content/JsonRecord.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "stations/StoreShelf.h"

namespace {

// The shelf's product, or null for a shelf whose pile or product is missing.
const ProductData* ProductOf(const StoreShelf& shelf) {
    const ProductContainer* pile = shelf.Container();
    return pile ? pile->ProductData() : nullptr;
}

// A line a customer could have been given: 1 to 4 wanted, no more taken than wanted. Anything
// else in a save was not written by the game and could ask for any number of goods.
bool IsPlausibleLine(const ProductRequirement& line) {
    // The lower bound on CurrentQuantity keeps a negative number from a save out of the orders.
    // With 3 wanted, 0 to 3 taken passes, while 4 taken or 5 wanted fails the whole customer.
    return line.TotalQuantity >= 1 && line.TotalQuantity <= CustomerManager::MAX_UNITS_PER_ORDER &&
           line.CurrentQuantity >= 0 && line.CurrentQuantity <= line.TotalQuantity;
}

// Empty when the record is one the game could have written, else what is wrong with it.
std::string ReadCustomer(const engine::OrderedJson& record, CustomerData& data) {
    // Both problem texts are written to follow "Datas[3]" directly, hence the leading space in one
    // and the leading dot in the other.
    if (auto readError = engine::JsonCodec<CustomerData>::Read(record, data)) {
        return " does not read (" + readError->Text() + ")";
    }
    const bool plausible = data.CustomerRequirement.size() <= CustomerManager::MAX_ORDERS &&
                           std::all_of(data.CustomerRequirement.begin(),
                                       data.CustomerRequirement.end(), IsPlausibleLine);
    return plausible ? ""
                     : ".CustomerRequirement has counts no customer is given (1 to 4 lines of 1 "
                       "to 4 units)";
}

// What a restore left out, for its one warning: the first record that could not be restored
// with how many more, and how many were never read because the cap was reached.
std::string LeftOutText(const std::string& firstProblem, std::size_t unreadable, std::size_t stored,
                        std::size_t beyondCap, int cap) {
    // The caller makes sure that at least one of the two counts is above zero, so the text is not
    // empty. With 3 unreadable records it names the first and adds "and 2 more".
    std::string text;
    if (unreadable > 0) {
        text = firstProblem + "; that customer" +
               (unreadable == 1 ? std::string(" is")
                                : " and " + std::to_string(unreadable - 1) +
                                      " more that cannot be restored are") +
               " left out";
    }
    if (beyondCap > 0) {
        text += std::string(unreadable > 0 ? "; " : "") + std::to_string(stored) +
                " are stored where a mart holds at most " + std::to_string(cap) + ", so the last " +
                std::to_string(beyondCap) + " are left out";
    }
    return text;
}

}  // namespace

// t = 0      first frame: cap from the money spent here, spawn limiter made
// t = 0.5 s  (real time) shelf demand and saved customers restored; spawning can begin
void CustomerManager::Start() {
    Service::Start();
    // The delayed call can outlive this manager, for example across a map change, so it holds a
    // Ref and checks it when it fires instead of capturing this.
    engine::Ref<CustomerManager> self(this);
    engine::Tweens::DelayedCall(LOAD_DELAY, [self] {
        if (CustomerManager* manager = self.Get()) {
            manager->Load();
        }
    });
    // Called once by hand because the listener below only hears later changes; until then the cap
    // would be whatever the scene stored in maxCustomer.
    OnUsedCoinNumChange();
    DataManager::OnUsedCoinNumChange.AddListener(this, [this] { OnUsedCoinNumChange(); });
    caller = std::make_unique<DelayCaller>(timeDelay);
}

void CustomerManager::Update() {
    // The caller exists only once Start has run. Attempts before Load come to nothing, since
    // shelfStates is still empty.
    if (caller && caller->Call()) {
        CheckToSpawnCustomer();
    }
}

void CustomerManager::OnDestroy() {
    // The listener's lambda captures this, so it must be gone before the manager is; the event
    // would otherwise call into a destroyed object.
    DataManager::OnUsedCoinNumChange.RemoveListener(this);
    Service::OnDestroy();
}

void CustomerManager::OnApplicationQuit() {
    Save();
}

void CustomerManager::OnUsedCoinNumChange() {
    const DataManager* data = DataManager::Ins();
    const GameManager* game = GameManager::Ins();
    // Without a DataManager the spending counts as 0, which gives a cap of 0 and so no new
    // customers. Without a GameManager the first map, index 0, is used.
    const int usedCoin = data ? data->GetCoinUsedInMap(game ? game->CurrentMapIndex() : 0) : 0;
    maxCustomer = GetMaxCustomerByUsedCoin(usedCoin);
}

// The cap never equals 1: a mart goes from empty straight to two customers.
int CustomerManager::GetMaxCustomerByUsedCoin(int usedCoin) {
    // Each bound belongs to the step above it: 6 coins give 0, 7 give 2, 49 give 3 and 50 give 4.
    // The final value, 6, also limits how many customers ReadCustomers restores.
    if (usedCoin < 7) {
        return 0;
    }
    if (usedCoin < 20) {
        return 2;
    }
    if (usedCoin < 50) {
        return 3;
    }
    if (usedCoin < 549) {
        return 4;
    }
    if (usedCoin < 1364) {
        return 5;
    }
    return 6;
}

void CustomerManager::CheckToSpawnCustomer() {
    // The cap first: a full mart asks every few seconds and needs no shelf list to say no.
    if (numOfCustomer >= maxCustomer) {
        return;
    }
    std::vector<StoreShelf*> available = GetAvailableStoreShelf();
    if (available.empty()) {
        return;
    }
    // The spawn point is settled before GetNewOrders is called, because that call books shelves.
    // Returning after it without a customer would leave those bookings in place for good.
    const engine::Transform* spawn =
        NimloExtension::ListExtension::RandomElement(customerSpawnPositions).Get();
    if (!spawn) {
        engine::Debug::LogError("CustomerManager '" + GetGameObject().Path() +
                                "': customerSpawnPositions has no live spawn position");
        return;
    }
    SpawnCustomer(spawn->Position(), GetNewOrders(std::move(available)));
}

std::vector<StoreShelf*> CustomerManager::GetAvailableStoreShelf() const {
    std::vector<StoreShelf*> available;
    // Empty until LoadShelfStates has filled it, which is what holds back spawning during the load
    // delay.
    for (const auto& [productID, state] : shelfStates) {
        StoreShelf* shelf = state.Store.Get();
        // A shelf with QueueCount 2 is still offered while 1 customer wants its product and drops
        // out once 2 do. The count covers customers anywhere in the mart who have that product on
        // their list, not just those standing at the shelf.
        if (!shelf || !shelf->GetGameObject().ActiveInHierarchy() ||
            state.NumCustomerNeedStore >= shelf->QueueCount()) {
            continue;
        }
        const ProductData* product = ProductOf(*shelf);
        if (product && product->IsUnlocked()) {
            available.push_back(shelf);
        }
    }
    return available;
}

std::vector<ProductRequirement> CustomerManager::GetNewOrders(
    std::vector<StoreShelf*> availableStores) {
    std::vector<ProductRequirement> orders;
    if (availableStores.empty()) {
        return orders;
    }
    // Range leaves out its upper bound, hence the + 1. With 6 shelves the roll is 1 to 6 and the
    // loop cuts 5 and 6 down to 4, so four lines come up in half of the cases. With 3 shelves, 1
    // to 3 lines are equally likely.
    const int wanted = engine::Random::Range(1, static_cast<int>(availableStores.size()) + 1);
    for (int line = 0; line < std::min(wanted, MAX_ORDERS); ++line) {
        const int index = engine::Random::Range(0, static_cast<int>(availableStores.size()));
        StoreShelf* shelf = availableStores[index];
        const int count = engine::Random::Range(1, MAX_UNITS_PER_ORDER + 1);
        // Taking the shelf out of the local copy keeps two lines from asking for the same shelf.
        // As wanted is never above the starting size, at least one shelf is left at each pass. A
        // shelf skipped below still uses up its pass, so the result can be shorter than wanted.
        availableStores.erase(availableStores.begin() + index);
        ProductData* product =
            shelf && shelf->Container() ? shelf->Container()->ProductData() : nullptr;
        if (!product) {
            continue;  // not a shelf anybody can buy from
        }
        orders.push_back(ProductRequirement{product, 0, count});
        // Books the shelf before the customer exists. SpawnCustomer gives the booking back if the
        // spawn fails, otherwise OnCustomerRecyle does when the customer is done.
        if (ShelfState* state = FindShelfState(product->ID())) {
            ++state->NumCustomerNeedStore;
        }
    }
    return orders;
}

CustomerBot* CustomerManager::SpawnCustomer(engine::Vector3 startPosition,
                                            std::vector<ProductRequirement> orders) {
    // Books nothing itself: the lines must already be counted in shelfStates, either by
    // GetNewOrders or by the counts read from the save. That is why the failure branch below may
    // subtract them in both cases.
    auto* pool = NimloExtension::Common::PoolObjects::Ins();
    CustomerBot* prefab = NimloExtension::ListExtension::RandomElement(customerPrefabs).Get();
    CustomerBot* customer =
        pool && prefab ? pool->SpawnObject<CustomerBot>(prefab, &GetTransform()) : nullptr;
    if (!customer) {
        engine::Debug::LogError("CustomerManager '" + GetGameObject().Path() +
                                "': no customer could be spawned (customerPrefabs or the object "
                                "pool is missing)");
        // Nobody came for these lines, so their shelves are not booked.
        for (const ProductRequirement& line : orders) {
            if (ShelfState* state = line.Product ? FindShelfState(line.Product->ID()) : nullptr) {
                state->NumCustomerNeedStore = std::max(0, state->NumCustomerNeedStore - 1);
            }
        }
        return nullptr;
    }
    // numOfCustomer and spawnedCustomers change together, here and in OnCustomerRecyle; the cap is
    // checked against the number, while saving walks the list.
    ++numOfCustomer;
    customer->GetTransform().SetPosition(startPosition);
    spawnedCustomers.emplace_back(customer);
    // The pool can hand out an object that was here before, so this may replace and free the list
    // of its last visit. SetOrders has to follow at once, as the customer keeps a plain pointer to
    // the list. The list sits behind a unique_ptr, so its address stays the same however the map
    // changes.
    auto& list = ordersOf[customer];
    list = std::make_unique<std::vector<ProductRequirement>>(std::move(orders));
    customer->SetOrders(list.get());
    // Comes after the position and the orders are set, so that the states start again with this
    // visit's data.
    customer->ResetStates();
    engine::Ref<CustomerManager> self(this);
    customer->OnGoHome.Set([self](CustomerBot* served) {
        if (CustomerManager* manager = self.Get()) {
            manager->OnCustomerRecyle(served);
        }
    });
    return customer;
}

void CustomerManager::OnCustomerRecyle(CustomerBot* customer) {
    // Being in spawnedCustomers is what marks a customer as not yet released. A second call for
    // the same visit ends here, so neither the shelf counts nor numOfCustomer drop twice.
    const auto found = std::find(spawnedCustomers.begin(), spawnedCustomers.end(), customer);
    if (found == spawnedCustomers.end()) {
        return;  // already served: its shelves were released then
    }
    spawnedCustomers.erase(found);
    for (const ProductRequirement& line : customer->Orders()) {
        if (ShelfState* state = line.Product ? FindShelfState(line.Product->ID()) : nullptr) {
            // Stored counts can be lower than what the restored customers want, so the subtraction
            // stops at 0; a negative count would let too many customers in for that shelf.
            state->NumCustomerNeedStore = std::max(0, state->NumCustomerNeedStore - 1);
        }
    }
    --numOfCustomer;
}

int CustomerManager::NumCustomerNeedStore(int productID) const {
    for (const auto& [id, state] : shelfStates) {
        if (id == productID) {
            return state.NumCustomerNeedStore;
        }
    }
    return 0;
}

// The pointer leads into the shelfStates vector and is good only until an entry is added, so use
// it at once and do not keep it. Null means that no listed shelf sells the product.
ShelfState* CustomerManager::FindShelfState(int productID) {
    for (auto& [id, state] : shelfStates) {
        if (id == productID) {
            return &state;
        }
    }
    return nullptr;
}

std::string CustomerManager::ShelfStateKey() const {
    // Without an identifier this yields the bare prefix, which all such marts would share. Save
    // and both load steps therefore test the identifier before they touch the stored data.
    const DataIdentifier* id = identifier.Get();
    return std::string(CUSTOMER_SHELF_STATE) + (id ? id->UniqueID() : "");
}

std::string CustomerManager::CustomerStateKey() const {
    const DataIdentifier* id = identifier.Get();
    return std::string(CUSTOMER_STATE) + (id ? id->UniqueID() : "");
}

// Two decimals mean a restored customer can stand up to about 0.005 units off on each axis. For
// example (12.5, -0.001, -3.25) becomes "(12.50, 0.00, -3.25)".
std::string CustomerManager::ToVectorText(engine::Vector3 value) {
    // A value that rounds to zero is written "0.00", never "-0.00".
    const auto component = [](float v) {
        const std::string text = fmt::format("{:.2f}", v);
        return text == "-0.00" ? std::string("0.00") : text;
    };
    return "(" + component(value.x) + ", " + component(value.y) + ", " + component(value.z) + ")";
}

// Until Load has run there is nothing of this session to save, and writing would wipe the
// customers still waiting in the save to be restored.
void CustomerManager::Save() {
    if (!isLoaded) {
        return;
    }
    if (!identifier) {
        engine::Debug::LogError("CustomerManager '" + GetGameObject().Path() +
                                "' has no identifier: its customers are not saved");
        return;
    }
    // The counts and the customers are written in the same call because Load takes them as a
    // matching pair. A customer already released by OnCustomerRecyle is missing from both.
    ListShelfStateData shelves;
    for (const auto& [productID, state] : shelfStates) {
        shelves.Datas.push_back(ShelfStateData{productID, state.NumCustomerNeedStore});
    }
    const std::string shelfJson = engine::JsonRecord::Write(shelves);
    engine::Debug::Log("Data: " + shelfJson);
    engine::PlayerPrefs::SetString(ShelfStateKey(), shelfJson);

    CustomerDatas customers;
    for (const engine::Ref<CustomerBot>& ref : spawnedCustomers) {
        const CustomerBot* customer = ref.Get();
        if (!customer) {
            continue;
        }
        const engine::Transform& transform = customer->GetTransform();
        customers.Datas.push_back(CustomerData{ToVectorText(transform.Position()),
                                               ToVectorText(transform.LocalEulerAngles()),
                                               customer->Orders()});
    }
    const std::string customerJson = engine::JsonRecord::Write(customers);
    engine::Debug::Log("Customer json: " + customerJson);
    engine::PlayerPrefs::SetString(CustomerStateKey(), customerJson);
}

void CustomerManager::Load() {
    if (isLoaded) {
        return;
    }
    // Set before any reading, so a second call cannot add the shelves and customers again. From
    // here on Save is allowed to overwrite the stored records.
    isLoaded = true;
    // Only reported, not a reason to stop: the shelf states are still built, with counts of 0, so
    // new customers can come in.
    if (!identifier) {
        engine::Debug::LogError("CustomerManager '" + GetGameObject().Path() +
                                "' has no identifier: no customers are restored");
    }
    bool damaged = false;
    // Shelves come first because a failed spawn in LoadCustomers looks up the shelf state to
    // release its booking. Either step can set damaged, and the recount has to wait until both are
    // done, as it needs the shelves and the customers.
    LoadShelfStates(damaged);
    LoadCustomers(damaged);
    if (damaged) {
        RebuildShelfDemand();
    }
}

void CustomerManager::LoadShelfStates(bool& damaged) {
    const std::string key = ShelfStateKey();
    const std::string shelfJson = identifier ? engine::PlayerPrefs::GetString(key) : "";
    ListShelfStateData stored;
    if (!shelfJson.empty()) {
        auto read = engine::JsonRecord::Read<ListShelfStateData>(shelfJson);
        if (read) {
            stored = std::move(read.value);
        } else {
            engine::Debug::LogWarning("Saved shelf demand under '" + key + "' does not read (" +
                                      read.error + "); it is rebuilt from the customers");
            damaged = true;
        }
    }
    // Built from the scene's shelves rather than from the save: a stored product without a shelf
    // here is ignored, and a shelf without a stored count starts at 0.
    for (std::size_t index = 0; index < storeShelfs.size(); ++index) {
        StoreShelf* shelf = storeShelfs[index].Get();
        const ProductData* product = shelf ? ProductOf(*shelf) : nullptr;
        const std::string field = "CustomerManager '" + GetGameObject().Path() + "' storeShelfs[" +
                                  std::to_string(index) + "]";
        if (!product) {
            engine::Debug::LogError(field + " has no shelf with a product; it is left out");
            continue;
        }
        // Lookups go by product ID and stop at the first match, so a second shelf with the same
        // product would be offered to customers but its own count would never be raised.
        if (FindShelfState(product->ID())) {
            engine::Debug::LogError(field + " sells product " + std::to_string(product->ID()) +
                                    " like an earlier shelf; it is left out");
            continue;
        }
        int count = 0;
        // The first entry for a product wins, and a negative stored count is taken as 0.
        for (const ShelfStateData& data : stored.Datas) {
            if (data.ProductID == product->ID()) {
                count = std::max(0, data.NumCustomerNeedStore);
                break;
            }
        }
        engine::Debug::Log("Load: " + std::to_string(count));
        shelfStates.emplace_back(product->ID(), ShelfState{shelf, count});
    }
}

void CustomerManager::LoadCustomers(bool& damaged) {
    if (!identifier) {
        return;
    }
    const std::string key = CustomerStateKey();
    const std::string customerJson = engine::PlayerPrefs::GetString(key);
    if (customerJson.empty()) {
        return;
    }
    // The loop's hidden reference binds to a member of the returned temporary, which keeps the
    // whole record alive until the loop ends. A function call returning a reference in between
    // would break that.
    for (const CustomerData& data : ReadCustomers(key, customerJson, maxCustomer, damaged).Datas) {
        const engine::Vector3 position =
            NimloExtension::Vector3Extension::ToVector3(data.Vector3Position);
        const engine::Vector3 angles =
            NimloExtension::Vector3Extension::ToVector3(data.Vector3LocalEuleurAngle);
        // The shelves are not booked here, as the stored counts already include these customers.
        if (CustomerBot* customer = SpawnCustomer(position, data.CustomerRequirement)) {
            customer->GetTransform().SetEulerAngles(angles);
        }
    }
}

// Reads customer by customer, so one bad record (a product no longer in the catalogue, a
// hand-edited count) costs only that customer. No play leaves more customers in a mart than the
// highest cap there is: the first that many are restored and the rest are not even read.
// Whatever is left out is said in one warning, however much there is.
CustomerDatas CustomerManager::ReadCustomers(const std::string& key, const std::string& json,
                                             int martCap, bool& damaged) {
    CustomerDatas customers;
    engine::OrderedJson tree;
    std::optional<engine::JsonReadError> error = engine::JsonRecord::Parse(json, tree);
    // is_object is tested first because the later tests only make sense on an object. An extra
    // member next to Datas also makes the whole record unreadable.
    if (!error && !(tree.is_object() && tree.size() == 1 && tree.contains("Datas") &&
                    tree["Datas"].is_array())) {
        error = engine::JsonFailure("expected an object with the one member Datas, an array");
    }
    if (error) {
        engine::Debug::LogWarning("Saved customers under '" + key + "' do not read (" +
                                  error->Text() + "); none are restored");
        damaged = true;
        return customers;
    }
    const engine::OrderedJson& datas = tree["Datas"];
    std::string firstProblem;
    std::size_t unreadable = 0;
    std::size_t index = 0;
    // Asking with the largest int gives the top step of the cap table, 6, so this limit follows
    // the table if it changes.
    const int most = GetMaxCustomerByUsedCoin(std::numeric_limits<int>::max());
    // The limit counts restored customers, not records looked at, so a bad record takes no place.
    // With 8 records of which the second is bad, indexes 0 to 6 are read, six customers come back,
    // and index 7 is the one beyond the cap.
    for (; index < datas.size() && static_cast<int>(customers.Datas.size()) < most; ++index) {
        CustomerData data;
        const std::string problem = ReadCustomer(datas[index], data);
        if (problem.empty()) {
            customers.Datas.push_back(std::move(data));
            continue;
        }
        if (unreadable++ == 0) {
            firstProblem = "Datas[" + std::to_string(index) + "]" + problem;
        }
    }
    const std::size_t beyondCap = datas.size() - index;
    if (unreadable == 0 && beyondCap == 0) {
        return customers;
    }
    // The stored shelf counts still include the customers left out here, so they must be recounted
    // or those shelves would stay booked for nobody.
    damaged = true;
    engine::Debug::LogWarning(
        "Saved customers under '" + key +
        "': " + LeftOutText(firstProblem, unreadable, datas.size(), beyondCap, martCap));
    return customers;
}

// After a damaged save the stored counts cannot be trusted: each shelf is booked once for each
// restored customer that wants its product, as if they had just been spawned.
void CustomerManager::RebuildShelfDemand() {
    // Zeroing first is needed because the counts may hold stored numbers; adding to those would
    // book the restored customers twice.
    for (auto& [productID, state] : shelfStates) {
        state.NumCustomerNeedStore = 0;
    }
    for (const engine::Ref<CustomerBot>& ref : spawnedCustomers) {
        const CustomerBot* customer = ref.Get();
        if (!customer) {
            continue;
        }
        for (const ProductRequirement& line : customer->Orders()) {
            if (ShelfState* state = line.Product ? FindShelfState(line.Product->ID()) : nullptr) {
                ++state->NumCustomerNeedStore;
            }
        }
    }
}
