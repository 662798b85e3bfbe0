/*
 * Compares the books, goods and customers of a running world with rules that tie them together,
 * and counts the game minutes in which a rule failed. CheckMinute runs Check, which lets each
 * group of rules add its breaks to one list, and then updates the counters that Held and
 * PrintVerdict read. Between checks, income events add to incomeCollected, which the earnings rule
 * needs beside a starting amount fixed once. The object therefore has to live through the whole
 * stretch it judges, since income collected while it does not exist reaches it only as part of
 * that starting amount.
 */
#include "app/SoakInvariants.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "data/ListHatData.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/World.h"
#include "progression/MartIncomItemUI.h"
#include "stations/CashierDesk.h"
#include "stations/ManufacturingMachine.h"
#include "stations/PackagingBox.h"
#include "ui/RequirementDisplay.h"
#include "ui/RequirementItem.h"

namespace {

using NimloExtension::Common::RecylableObject;

// Both must match what CustomerBot::StateName() returns. If a state were renamed, the bubble rule
// would quietly test nobody, or customers on their way home would still count as shelf demand.
constexpr const char* GOING_HOME = "GoHomeState";
constexpr const char* BUYING = "BuyingState";

std::string PathOf(const engine::Component& component) {
    return "'" + component.GetGameObject().Path() + "'";
}

// A true IsAvailable() means the object is out of the pool and in use, so false is the break here.
// A null object passes, which lets callers hand over empty references unchecked.
void RequireInUse(const RecylableObject* object, const engine::Component& holder,
                  std::vector<SoakInvariants::Break>& breaks) {
    if (object && !object->IsAvailable()) {
        breaks.push_back(
            {"pool", PathOf(*object) + " is idle in the pool and held by " + PathOf(holder)});
    }
}

// The line a buying customer is on: the first one not yet complete.
const ProductRequirement* LineBeingBought(const CustomerBot& customer) {
    // Lines are bought in order: with 2 of 2 on the first and 1 of 3 on the second, the second is
    // returned. Null means that each line is complete.
    for (const ProductRequirement& line : customer.Orders()) {
        if (line.CurrentQuantity < line.TotalQuantity) {
            return &line;
        }
    }
    return nullptr;
}

}  // namespace

SoakInvariants::SoakInvariants(engine::World& world) : world(world) {
    // The listener is filed under this object's address and its lambda uses this, so the
    // destructor has to remove it; an income event after that would otherwise call into a dead
    // object.
    MartIncomItemUI::OnIncomeCollected.AddListener(this, [this](int coins) { CountIncome(coins); });
}

SoakInvariants::~SoakInvariants() {
    MartIncomItemUI::OnIncomeCollected.RemoveListener(this);
}

std::vector<SoakInvariants::Break> SoakInvariants::Check() {
    std::vector<Break> breaks;
    // Without a DataManager there are no books to compare, but the rules about the world still
    // run.
    if (const DataManager* data = DataManager::Ins()) {
        CheckBooks(*data, breaks);
    }
    CheckPool(breaks);
    CheckCountedCustomers(breaks);
    CheckCustomers(breaks);
    return breaks;
}

void SoakInvariants::CheckMinute(int minute) {
    const std::vector<Break> breaks = Check();
    ++minutesChecked;
    if (breaks.empty()) {
        return;
    }
    // Rises once for a minute, however many breaks it had, so it can never exceed minutesChecked.
    ++minutesBroken;
    for (const Break& broken : breaks) {
        // The insert succeeds only for the first break under a name. Three pool breaks in one
        // minute print one line, and later pool breaks print nothing, though their minutes still
        // count as broken.
        if (invariantsReported.insert(broken.invariant).second) {
            std::fprintf(stderr, "cornermart: --check-invariants: minute %d: %s: %s\n", minute,
                         broken.invariant.c_str(), broken.values.c_str());
        }
    }
}

void SoakInvariants::PrintVerdict() const {
    // Also true when no minute has been checked; the line then speaks of 0 minutes.
    if (Held()) {
        std::fprintf(stderr,
                     "cornermart: --check-invariants: every invariant held at each of %d "
                     "game minutes\n",
                     minutesChecked);
        return;
    }
    std::fprintf(stderr,
                 "cornermart: --check-invariants: %d of %d game minutes broke an "
                 "invariant\n",
                 minutesBroken, minutesChecked);
}

// The collection is already in TOTAL_COIN_EARN when the row says so.
void SoakInvariants::CountIncome(int coins) {
    const DataManager* data = DataManager::Ins();
    // If income arrives before the first check, the starting amount is fixed here, less the coins
    // just collected. With a total of 150, maps at 100 and 20 collected now, it is 50 - 20 = 30,
    // and adding 20 below gives back the 50 the total holds. Without the subtraction those 20
    // would count twice.
    if (!earlierIncome && data) {
        earlierIncome = IncomeOfEarlierSessions(*data) - coins;
    }
    incomeCollected += coins;
}

void SoakInvariants::CheckBooks(const DataManager& data, std::vector<Break>& breaks) {
    // Set once and then kept. With no income seen yet, the first look makes the earnings equation
    // true by construction, so it is later drift between the total and its parts that the equation
    // catches.
    if (!earlierIncome) {
        earlierIncome = IncomeOfEarlierSessions(data);
    }
    const std::int64_t coin = data.Coin();
    const std::int64_t earned = data.TotalCoinEarned();
    const std::int64_t used = SumOverMaps(data, &DataManager::GetCoinUsedInMap);
    const std::int64_t hats = CoinsPaidForHats(data);
    // With a default of 50, 200 earned, 120 used in maps and 30 paid for hats, the balance must be
    // 100. The sum runs in 64 bits, so adding up the maps' int counters cannot overflow it.
    const std::int64_t balance = data.DefaultCoin() + earned - used - hats;
    if (coin != balance) {
        breaks.push_back({"coins", "COIN " + std::to_string(coin) + " != default " +
                                       std::to_string(data.DefaultCoin()) + " + TOTAL_COIN_EARN " +
                                       std::to_string(earned) + " - MAP_COIN_USED* " +
                                       std::to_string(used) + " - hats " + std::to_string(hats) +
                                       " = " + std::to_string(balance)});
    }
    const std::int64_t inMaps = SumOverMaps(data, &DataManager::GetCoinEarnedInMap);
    const std::int64_t income = *earlierIncome + incomeCollected;
    if (earned != inMaps + income) {
        breaks.push_back({"earnings", "TOTAL_COIN_EARN " + std::to_string(earned) +
                                          " != MAP_COIN_EARNED* " + std::to_string(inMaps) +
                                          " + mart income " + std::to_string(income) + " = " +
                                          std::to_string(inMaps + income)});
    }
    // The equation above cannot show this case: a total of 100 against maps at 130 gives a
    // starting amount of -30, and 130 - 30 matches again. As the starting amount never changes,
    // this break returns at each later check.
    if (*earlierIncome < 0) {
        breaks.push_back({"earnings", "TOTAL_COIN_EARN was " + std::to_string(-*earlierIncome) +
                                          " below the sum of MAP_COIN_EARNED* at the start"});
    }
}

// The first holder of an object stands for it when a second one turns up.
void SoakInvariants::CheckPool(std::vector<Break>& breaks) const {
    std::map<const RecylableObject*, const engine::Component*> holderOf;
    const auto hold = [&](const RecylableObject* object, const engine::Component& holder) {
        if (!object) {
            return;
        }
        RequireInUse(object, holder, breaks);
        // emplace leaves an existing entry alone, so a third holder is reported against the first
        // one too. An object listed twice by the same holder is also a break, with that holder
        // named on both sides.
        const auto [first, fresh] = holderOf.emplace(object, &holder);
        if (!fresh) {
            breaks.push_back({"pool", PathOf(*object) + " is held by " + PathOf(*first->second) +
                                          " and by " + PathOf(holder)});
        }
    };
    for (const ProductContainer* pile : world.FindObjectsOfType<ProductContainer>(true)) {
        for (int index = 0; index < pile->DrawnCount(); ++index) {
            hold(pile->At(index), *pile);
        }
    }
    for (const StackCollector* stack : world.FindObjectsOfType<StackCollector>(true)) {
        for (int index = 0; index < stack->Count(); ++index) {
            hold(stack->At(index), *stack);
        }
    }
    for (const PackagingBox* box : world.FindObjectsOfType<PackagingBox>(true)) {
        for (int index = 0; index < box->PackagedCount(); ++index) {
            hold(box->PackagedAt(index), *box);
        }
    }
    for (const ManufacturingMachine* machine :
         world.FindObjectsOfType<ManufacturingMachine>(true)) {
        for (const engine::Ref<Product>& material : machine->ManufacturingMaterial()) {
            hold(material.Get(), *machine);
        }
    }
    // The box itself is what the customer holds; the goods packed in it are entered under the box
    // above, so the two do not clash.
    for (const CustomerBot* customer : world.FindObjectsOfType<CustomerBot>(true)) {
        hold(customer->CurrentBox(), *customer);
    }
}

void SoakInvariants::CheckCountedCustomers(std::vector<Break>& breaks) const {
    // A customer is counted by its manager and stands in a desk's line at once: both only
    // need it in use.
    for (const CustomerManager* manager : world.FindObjectsOfType<CustomerManager>(true)) {
        for (const engine::Ref<CustomerBot>& customer : manager->SpawnedCustomers()) {
            // These breaks carry the same "pool" name as those of CheckPool, so the two share a
            // single printed report.
            RequireInUse(customer.Get(), *manager, breaks);
        }
    }
    for (const CashierDesk* desk : world.FindObjectsOfType<CashierDesk>(true)) {
        for (int place = 0; place < desk->QueueLength(); ++place) {
            RequireInUse(desk->QueuedAt(place), *desk, breaks);
        }
    }
}

void SoakInvariants::CheckCustomers(std::vector<Break>& breaks) const {
    // Gathered once for both rules below: the bubble rule takes the buying customers, the shelf
    // rule sorts the rest by manager. Customers idle in the pool stay out, since their old orders
    // would distort the demand.
    std::vector<const CustomerBot*> inUse;
    for (const CustomerBot* customer : world.FindObjectsOfType<CustomerBot>()) {
        if (customer->IsAvailable()) {
            inUse.push_back(customer);
        }
    }
    for (const CustomerBot* customer : inUse) {
        if (customer->StateName() == BUYING) {
            CheckBubble(*customer, breaks);
        }
    }
    for (const CustomerManager* manager : world.FindObjectsOfType<CustomerManager>()) {
        // Until then the shelves' counts are the stored ones and their customers not yet back.
        if (!manager->IsLoaded()) {
            continue;
        }
        std::vector<const CustomerBot*> unserved;
        for (const CustomerBot* customer : inUse) {
            // A customer belongs to the manager whose transform is its direct parent; this keeps
            // the demand of several managers apart. One going home has been served and no longer
            // counts.
            if (customer->GetTransform().Parent() == &manager->GetTransform() &&
                customer->StateName() != GOING_HOME) {
                unserved.push_back(customer);
            }
        }
        CheckShelfDemand(*manager, unserved, breaks);
    }
}

void SoakInvariants::CheckBubble(const CustomerBot& customer, std::vector<Break>& breaks) {
    const RequirementDisplay* bubble = customer.OrderDisplay();
    const ProductRequirement* line = LineBeingBought(customer);
    // Being active itself is not enough, as a hidden parent hides the bubble too. When no line is
    // left to buy, only its presence is required and its text is not compared.
    if (!bubble || !bubble->GetGameObject().ActiveInHierarchy()) {
        breaks.push_back({"bubbles", PathOf(customer) + " is buying and shows no order bubble"});
    } else if (line && bubble->Text() != RequirementItem::QuantityFormat(*line)) {
        breaks.push_back({"bubbles", PathOf(customer) + " is buying " +
                                         RequirementItem::QuantityFormat(*line) +
                                         " and its bubble reads " + bubble->Text()});
    }
}

void SoakInvariants::CheckShelfDemand(const CustomerManager& manager,
                                      const std::vector<const CustomerBot*>& unserved,
                                      std::vector<Break>& breaks) {
    // Counts order lines, not pieces: a line for 3 of product 7 adds 1, and two lines for it from
    // one customer add 2. Lines already filled still count until the customer goes home, so a
    // shelf must not lower its count earlier.
    std::map<int, int> wants;
    for (const CustomerBot* customer : unserved) {
        for (const ProductRequirement& line : customer->Orders()) {
            if (line.Product) {
                ++wants[line.Product->ID()];
            }
        }
    }
    for (const auto& [productID, state] : manager.ShelfStates()) {
        // The lookup creates a 0 for a product nobody wants, so a shelf still counting 1 for it is
        // reported. Only products with a shelf state are compared.
        const int wanted = wants[productID];
        if (state.NumCustomerNeedStore != wanted) {
            breaks.push_back({"shelf demand", "product " + std::to_string(productID) + " of " +
                                                  PathOf(manager) + ": the shelf counts " +
                                                  std::to_string(state.NumCustomerNeedStore) +
                                                  " customers, " + std::to_string(wanted) +
                                                  " unserved customers want it"});
        }
    }
}

// Negative when the maps' counters add up to more than the total; CheckBooks reports that instead
// of clamping it.
std::int64_t SoakInvariants::IncomeOfEarlierSessions(const DataManager& data) {
    return data.TotalCoinEarned() - SumOverMaps(data, &DataManager::GetCoinEarnedInMap);
}

// A hat is paid for once, when a coin hat is unlocked; the default hats come free.
std::int64_t SoakInvariants::CoinsPaidForHats(const DataManager& data) {
    std::int64_t paid = 0;
    if (!data.ListHatData()) {
        return paid;
    }
    const std::vector<HatData*>& free = data.DefaultUnlockedHats();
    for (const HatData* hat : data.ListHatData()->Datas()) {
        // What was paid is not recorded, so the hat's present Cost() stands for it: changing the
        // price of a coin hat shifts the balance expected of saves that own it. The search in the
        // default list keeps out coin hats that were given free, whatever their cost.
        if (hat && hat->UnlockType() == HatUnlockType::Coin && hat->IsUnlocked() &&
            std::find(free.begin(), free.end(), hat) == free.end()) {
            paid += hat->Cost();
        }
    }
    return paid;
}

std::int64_t SoakInvariants::SumOverMaps(const DataManager& data, MapCounter counter) {
    std::int64_t sum = 0;
    for (int map = 0; map < data.MapCount(); ++map) {
        // The member pointer chooses the counter, so earned and used coins share this loop. Maps
        // at 40, 0 and 25 give 65.
        sum += (data.*counter)(map);
    }
    return sum;
}
