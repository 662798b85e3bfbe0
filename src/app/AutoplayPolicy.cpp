/*
 * Picks the scripted player's next errand by asking one chooser after another in a fixed order and
 * handing out the first goal that comes back. A goal carries a trigger or target, a time limit and
 * a closure that reads the live game later to tell when the errand is over, so closures hold Refs
 * to scene objects and test them before use. Scene objects are searched for once and kept, then
 * searched for again when the Ref is empty or the mart differs. Shopper demand is counted at most
 * once per decision and shared by the functions that rank piles.
 */
#include "app/AutoplayPolicy.h"

#include <algorithm>
#include <utility>

#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "bots/ThiefBot.h"
#include "bots/ThievesController.h"
#include "data/DataManager.h"
#include "data/MapUpgradeDatas.h"
#include "data/UpgradeType.h"
#include "flow/GameManager.h"
#include "flow/LoadingGUI.h"
#include "flow/MartManager.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/MoneyContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/World.h"
#include "player/Player.h"
#include "progression/UnlockFeatureZone.h"
#include "services/AdManager.h"
#include "stations/CashierDesk.h"
#include "stations/ManufacturingMachine.h"
#include "stations/StoreShelf.h"
#include "ui/PlayGUI.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/MapCar.h"
#include "vehicles/ProductRequirement.h"
#include "vehicles/TransitCar.h"

namespace {

// Errand lengths in game seconds: a walk across the mart takes about three, a checkout about
// two per customer, so only a player that is stuck runs into them.
constexpr double FETCH_SECONDS = 15.0;
constexpr double SERVE_SECONDS = 30.0;
constexpr double COLLECT_SECONDS = 10.0;
constexpr double BUY_SECONDS = 10.0;
// Opening the upgrade screen, a tab and a row takes a few taps; a rewarded ad 15 s more.
constexpr double UPGRADE_SECONDS = 30.0;
// A thief runs about as fast as the player and reaches its exit within a few seconds.
constexpr double CHASE_SECONDS = 20.0;
// Compared as text with the thief's StateName(), both to start a chase and to end it. If the state
// reports another name, no chase begins and a running one ends at once.
constexpr const char* ESCAPING = "EscapingState";
// Goods change hands one per physics step; a full stack is over in a second or two.
constexpr double HAND_OVER_SECONDS = 10.0;
// A walk out to the map car and the ride's 1.5 s ring.
constexpr double TRAVEL_SECONDS = 30.0;
// Opening the income screen and a tap on a row; a rewarded video 15 s more.
constexpr double INCOME_SECONDS = 30.0;
// A fetch for a car is worth it only while the car will still be there when the player is back.
constexpr float CAR_TIME_TO_FETCH = 30.0f;
// How long the player stands idle before it looks for work again.
constexpr double WAIT_SECONDS = 0.5;

// The first half of a fill rank. Ranks are compared as pairs of ints, so the numeric order of
// these values is the order of priority.
enum FillTier { SHORT_SHELF = 0, MACHINE_INPUT = 1, OTHER_SHELF = 2 };

// Null counts as not active, so callers can pass the result of a lookup or an empty Ref without
// testing it first.
bool Active(const engine::Component* component) {
    return component && component->GetGameObject().ActiveInHierarchy();
}

engine::BoxCollider* TriggerOf(const engine::Component& component) {
    return component.GetGameObject().GetComponent<engine::BoxCollider>();
}

// -1 stands for a pile that has no product data.
int ProductOf(const ProductContainer& pile) {
    return pile.ProductData() ? pile.ProductData()->ID() : -1;
}

// Goods the pile can still take.
int Room(const ProductContainer& pile) {
    // With fixed slots the room is an exact number: 12 slots holding 9 goods leave 3. The clamp
    // keeps an overfull pile at 0.
    if (const auto* slots = dynamic_cast<const FixedPositionProductContainer*>(&pile)) {
        return std::max(0, slots->MaxSlotCount() - pile.ProductCount());
    }
    // Other piles only tell whether one more fits, so 1 here means at least one. Restock uses the
    // result as its target, so a fetch for such a pile ends once a single unit is carried.
    return pile.CanPushProduct() ? 1 : 0;
}

// Units of the product the order still wants.
int StillWanted(const std::vector<ProductRequirement>& order, int productID) {
    int wanted = 0;
    for (const ProductRequirement& line : order) {
        if (line.Product && line.Product->ID() == productID) {
            // Lines for the same product add up: one line at 2 of 5 and another at 3 of 3 give 3 +
            // 0 = 3 units.
            wanted += line.TotalQuantity - line.CurrentQuantity;
        }
    }
    return wanted;
}

bool CarriesWanted(const CarCustomer& spot, const StackCollector& carried) {
    for (const auto& carriedKind : carried.CollectedIDs()) {
        // A kind can be looked at with no units behind it, so the count is checked before the
        // order is.
        if (carried.CountOf(carriedKind.first) > 0 &&
            StillWanted(spot.Requirements(), carriedKind.first) > 0) {
            return true;
        }
    }
    return false;
}

bool TakesMore(const ProductContainer* pile) {
    return Active(pile) && pile->IsInput() && pile->CanPushProduct();
}

// Compares addresses, not products, because a machine's input may hold the same product as a shelf
// and FillRank treats the two differently.
bool IsShelfPile(const MartManager& mart, const ProductContainer& pile) {
    for (const engine::Ref<StoreShelf>& shelf : mart.Stores()) {
        if (shelf && shelf->Container() == &pile) {
            return true;
        }
    }
    return false;
}

AutoplayGoal GoalAt(AutoplayGoal::Kind kind, const engine::Component& where,
                    std::function<bool()> done, double seconds) {
    // Filled by position, so the order must match the first four fields of AutoplayGoal. The
    // remaining fields keep their defaults, which suits errands that need only a trigger.
    return AutoplayGoal{kind, TriggerOf(where), std::move(done), seconds};
}

}  // namespace

std::optional<AutoplayGoal> AutoplayPolicy::Next() {
    MartManager* loaded = Mart();
    Player* player = ThePlayer();
    StackCollector* carried = player ? player->Collector() : nullptr;
    if (!loaded || !carried) {
        return std::nullopt;
    }
    // Forgets the demand counted for the previous decision. Without this, piles would go on being
    // ranked by what earlier shoppers wanted.
    wanted.reset();
    if (auto goal = Chase()) {
        return goal;
    }
    if (auto goal = rides ? Travel(*loaded) : std::nullopt) {
        return goal;
    }
    // Has to come before Deliver, which would otherwise carry goods the parked car wants to a
    // shelf or machine of the same kind.
    if (auto goal = HandOver(*carried)) {
        return goal;
    }
    if (auto goal = Deliver(*loaded, *carried)) {
        return goal;
    }
    if (auto goal = Serve(*loaded)) {
        return goal;
    }
    if (auto goal = Collect(*loaded)) {
        return goal;
    }
    if (auto goal = Income()) {
        return goal;
    }
    if (auto goal = Buy(*loaded)) {
        return goal;
    }
    if (auto goal = FetchForCar(*loaded, *carried)) {
        return goal;
    }
    if (auto goal = Restock(*loaded, *carried)) {
        return goal;
    }
    // Wait has no empty result, so Next comes back empty only when the mart, its player or the
    // player's stack is missing.
    return Wait(*loaded);
}

Player* AutoplayPolicy::ThePlayer() {
    MartManager* loaded = Mart();
    Player* player = loaded ? loaded->MainPlayer() : nullptr;
    // The whole chain of tests is the condition of the choice. Loading() stands last, so the
    // search for the loading screen is not made while there is no player to steer.
    return Active(player) && !player->IsDisabling() && !Loading() ? player : nullptr;
}

bool AutoplayPolicy::Loading() {
    if (!loadingScreen) {
        // The search takes in hidden objects too, so the screen can be found while it is not
        // shown, and Active then answers for the present moment. If there is none, the answer is
        // false and the next call searches again.
        const std::vector<LoadingGUI*> found = world.FindObjectsOfType<LoadingGUI>(true);
        loadingScreen = found.empty() ? nullptr : found.front();
    }
    return Active(loadingScreen.Get());
}

MartManager* AutoplayPolicy::Mart() {
    if (!mart) {
        const std::vector<MartManager*> found = world.FindObjectsOfType<MartManager>();
        mart = found.empty() ? nullptr : found.front();
    }
    return mart.Get();
}

CustomerManager* AutoplayPolicy::Customers() {
    if (!customers) {
        const std::vector<CustomerManager*> found = world.FindObjectsOfType<CustomerManager>();
        customers = found.empty() ? nullptr : found.front();
    }
    return customers.Get();
}

std::optional<AutoplayGoal> AutoplayPolicy::Chase() {
    const ThievesController* thieves = ThievesController::Current();
    ThiefBot* thief = thieves ? thieves->CurrentThief() : nullptr;
    if (!Active(thief) || thief->IsCaught() || thief->StateName() != ESCAPING) {
        return std::nullopt;
    }
    // The closure outlives this call and the thief may be gone by then, so it keeps a Ref instead
    // of the plain pointer.
    const engine::Ref<ThiefBot> running(thief);
    AutoplayGoal goal{AutoplayGoal::Kind::Chase, nullptr,
                      [running] {
                          // The opposite of the entry test above: the chase ends on the same
                          // conditions that would have kept it from starting. Keep the two in
                          // step, or a chase could end and be chosen again straight away.
                          return !running || !running->GetGameObject().ActiveInHierarchy() ||
                                 running->IsCaught() || running->StateName() != ESCAPING;
                      },
                      CHASE_SECONDS};
    goal.chased = &thief->GetTransform();
    return goal;
}

// Only forward: the map car back to a mart left behind is not taken.
std::optional<AutoplayGoal> AutoplayPolicy::Travel(MartManager& loaded) {
    const GameManager* game = GameManager::Ins();
    // Without a game manager the player counts as being in map 0, so only cars to maps 1 and up
    // qualify.
    const int here = game ? game->CurrentMapIndex() : 0;
    for (const engine::Ref<MapCar>& ride : AllOf(loaded, mapCars)) {
        MapCar* car = ride.Get();
        // The cached list also holds hidden cars, so each is checked for being shown now. The
        // first car that passes is taken, in list order and not by the nearest map.
        if (!car || !car->GetGameObject().ActiveInHierarchy() || car->MapIndex() <= here ||
            car->CurrentState() == MapCar::State::Leaving) {
            continue;
        }
        return GoalAt(
            AutoplayGoal::Kind::Travel, *car,
            [ride] { return !ride || ride->CurrentState() == MapCar::State::Leaving; },
            TRAVEL_SECONDS);
    }
    return std::nullopt;
}

// The income screen is reached from the play screen's button, which shows once a second mart
// is open; the first mart whose reward is ready is collected.
bool AutoplayPolicy::IncomeButtonShown() const {
    if (!playScreen || !playScreen->GetGameObject().ActiveInHierarchy()) {
        const std::vector<PlayGUI*> shown = world.FindObjectsOfType<PlayGUI>();
        playScreen = shown.empty() ? nullptr : shown.front();
    }
    return playScreen && Active(playScreen->MartIncomeButtonWidget());
}

std::optional<AutoplayGoal> AutoplayPolicy::Income() const {
    const DataManager* data = DataManager::Ins();
    if (!data || !IncomeButtonShown()) {
        return std::nullopt;
    }
    for (int map = 0; map < data->MapCount(); ++map) {
        // A mart is passed over while it is locked, has no progress or its countdown still runs.
        // With 40 s left on map 0 and none on map 1, map 1 is chosen if it is open and has
        // progress.
        if (!data->IsMapUnlocked(map) || data->GetMapProgress(map) <= 0 ||
            data->GetTimeCollectMapRewardCountDown(map) > 0) {
            continue;
        }
        AutoplayGoal goal{AutoplayGoal::Kind::Income, nullptr,
                          [map] {
                              // The manager is asked for afresh at each check. A countdown above
                              // zero again marks the reward as taken, since the errand starts only
                              // when it is not above zero.
                              const DataManager* now = DataManager::Ins();
                              return !now || now->GetTimeCollectMapRewardCountDown(map) > 0;
                          },
                          INCOME_SECONDS};
        goal.map = map;
        return goal;
    }
    return std::nullopt;
}

CarCustomer* AutoplayPolicy::CarSpot() {
    if (!carSpot) {
        const std::vector<CarCustomer*> found = world.FindObjectsOfType<CarCustomer>();
        carSpot = found.empty() ? nullptr : found.front();
    }
    return carSpot.Get();
}

CarCustomer* AutoplayPolicy::ParkedCar() {
    CarCustomer* spot = CarSpot();
    return spot && spot->CurrentState() == CarCustomer::State::Present ? spot : nullptr;
}

std::optional<AutoplayGoal> AutoplayPolicy::HandOver(StackCollector& carried) {
    CarCustomer* spot = ParkedCar();
    if (!spot || !CarriesWanted(*spot, carried)) {
        return std::nullopt;
    }
    engine::Ref<CarCustomer> car(spot);
    engine::Ref<StackCollector> stack(&carried);
    return GoalAt(
        AutoplayGoal::Kind::HandOver, *spot,
        [car, stack] {
            // Ends when nothing carried is wanted any more, even if the order is not complete or
            // other goods remain in the stack. Those are left for the next decision.
            return !car || !stack || car->CurrentState() != CarCustomer::State::Present ||
                   !CarriesWanted(*car, *stack);
        },
        HAND_OVER_SECONDS);
}

std::optional<AutoplayGoal> AutoplayPolicy::FetchForCar(MartManager& loaded,
                                                        StackCollector& carried) {
    CarCustomer* spot = ParkedCar();
    // Below the time limit the car might be gone before the player returns, and a full stack could
    // not pick up anything.
    if (!spot || spot->StayingTimeRemaining() < CAR_TIME_TO_FETCH || !carried.CanCollect()) {
        return std::nullopt;
    }
    for (const ProductRequirement& line : spot->Requirements()) {
        const int productID = line.Product ? line.Product->ID() : -1;
        // The target for the stack, summed over all lines of this product: an order with 4 of 6
        // units filled gives 2, and the fetch ends once 2 are carried. A line without a product
        // asks for -1, which matches no line and gives 0.
        const int enough = StillWanted(spot->Requirements(), productID);
        if (enough <= carried.CountOf(productID)) {
            continue;
        }
        // Takes the first source that has the product, not the fullest as Restock does.
        for (ProductContainer* from : Sources(loaded)) {
            if (ProductOf(*from) != productID || from->ProductCount() == 0) {
                continue;
            }
            engine::Ref<ProductContainer> pile(from);
            engine::Ref<StackCollector> stack(&carried);
            return GoalAt(
                AutoplayGoal::Kind::Restock, *from,
                [pile, stack, productID, enough] {
                    return !pile || !stack || pile->ProductCount() == 0 || !stack->CanCollect() ||
                           stack->CountOf(productID) >= enough;
                },
                FETCH_SECONDS);
        }
    }
    return std::nullopt;
}

std::optional<AutoplayGoal> AutoplayPolicy::Deliver(MartManager& loaded, StackCollector& carried) {
    // Kinds are tried in the stack's order and the first with a pile to take it wins. A kind with
    // no room anywhere is passed over and stays in the stack without blocking the others.
    for (const auto& carriedKind : carried.CollectedIDs()) {
        const int productID = carriedKind.first;
        if (carried.CountOf(productID) == 0) {
            continue;
        }
        if (ProductContainer* pile = NeediestInput(loaded, productID)) {
            engine::Ref<ProductContainer> target(pile);
            engine::Ref<StackCollector> stack(&carried);
            return GoalAt(
                AutoplayGoal::Kind::Deliver, *pile,
                [target, stack, id = productID] {
                    // A full pile ends the errand even with units left, so the next decision can
                    // send the rest to another pile.
                    return !target || !stack || stack->CountOf(id) == 0 ||
                           !target->CanPushProduct();
                },
                FETCH_SECONDS);
        }
    }
    return std::nullopt;
}

std::optional<AutoplayGoal> AutoplayPolicy::Serve(MartManager& loaded) const {
    CashierDesk* busiest = nullptr;
    for (const engine::Ref<CashierDesk>& desk : loaded.CashierDesks()) {
        // The strict comparison keeps the earlier desk on a tie: queues of 2, 4 and 4 choose the
        // second desk.
        if (Active(desk.Get()) && !desk->HasCashier() && desk->QueueLength() > 0 &&
            (!busiest || desk->QueueLength() > busiest->QueueLength())) {
            busiest = desk.Get();
        }
    }
    if (!busiest) {
        return std::nullopt;
    }
    engine::Ref<CashierDesk> desk(busiest);
    return GoalAt(
        AutoplayGoal::Kind::Serve, *busiest, [desk] { return !desk || desk->QueueLength() == 0; },
        SERVE_SECONDS);
}

std::optional<AutoplayGoal> AutoplayPolicy::Collect(MartManager& loaded) const {
    MoneyContainer* richest = nullptr;
    for (const engine::Ref<CashierDesk>& desk : loaded.CashierDesks()) {
        // Staffed desks count here, unlike in Serve: a cashier takes over the line, but the money
        // pile is still a goal for the player. Piles are compared by their item count.
        MoneyContainer* money = Active(desk.Get()) ? desk->GetMoneyContainer() : nullptr;
        if (Active(money) && money->ProductCount() > 0 &&
            (!richest || money->ProductCount() > richest->ProductCount())) {
            richest = money;
        }
    }
    if (!richest) {
        return std::nullopt;
    }
    engine::Ref<MoneyContainer> money(richest);
    return GoalAt(
        AutoplayGoal::Kind::Collect, *richest,
        [money] { return !money || money->ProductCount() == 0; }, COLLECT_SECONDS);
}

std::optional<AutoplayGoal> AutoplayPolicy::Buy(MartManager& loaded) const {
    const DataManager* data = DataManager::Ins();
    if (!data) {
        return std::nullopt;
    }
    UnlockFeatureZone* cheapest = nullptr;
    for (const engine::Ref<UnlockFeatureZone>& zone : loaded.UnlockFeatureZones()) {
        // Only zones the present balance covers take part, so the player is not sent to stand in
        // one it cannot finish.
        if (Active(zone.Get()) && zone->IsUnlocked() && !zone->IsBought() &&
            zone->CoinToBuy() <= data->Coin() &&
            (!cheapest || zone->CoinToBuy() < cheapest->CoinToBuy())) {
            cheapest = zone.Get();
        }
    }
    std::optional<std::pair<AutoplayGoal, int>> upgrade = CheapestUpgrade();
    // With a zone at 50, an upgrade at 50 loses and one at 49 wins. An upgrade paid by ad counts
    // as 0 and so beats any zone that costs more than nothing.
    if (upgrade && (!cheapest || upgrade->second < cheapest->CoinToBuy())) {
        return std::move(upgrade->first);
    }
    if (!cheapest) {
        return std::nullopt;
    }
    engine::Ref<UnlockFeatureZone> zone(cheapest);
    return GoalAt(
        AutoplayGoal::Kind::Buy, *cheapest, [zone] { return !zone || zone->IsBought(); },
        BUY_SECONDS);
}

std::optional<std::pair<AutoplayGoal, int>> AutoplayPolicy::CheapestUpgrade() {
    const DataManager* data = DataManager::Ins();
    const GameManager* game = GameManager::Ins();
    const MapUpgradeDatas* upgrades =
        data && game ? data->GetMapUpgradeDatas(game->CurrentMapIndex()) : nullptr;
    if (!upgrades) {
        return std::nullopt;
    }
    const bool adReady = AdManager::Ins() && AdManager::Ins()->IsRewardVideoAvailable();
    std::optional<std::pair<AutoplayGoal, int>> cheapest;
    for (int tab = 0; tab < static_cast<int>(upgrades->Datas().size()); ++tab) {
        for (UpgradeData* upgrade : upgrades->Datas()[tab].datas) {
            if (!upgrade || !upgrade->IsUnlocked() || upgrade->IsMaxLevel()) {
                continue;
            }
            // The current level is the index of the next one's record: at level 2, entry 2
            // describes the step to level 3. This relies on the test for the top level above,
            // since no step follows that one.
            const UpgradeLevel& next = upgrade->UpgradeLevelDatas()[upgrade->Level()];
            const bool byAd = next.upgradeType == UpgradeType::WatchAds;
            const int price = byAd ? 0 : next.cost;
            // Skips an ad level while no ad is ready and a paid level above the balance. An equal
            // price does not replace the best so far, so the first in tab order stays.
            if ((byAd ? !adReady : price > data->Coin()) ||
                (cheapest && price >= cheapest->second)) {
                continue;
            }
            const int levelBefore = upgrade->Level();
            // The level is copied at the time of choosing, so the errand is done as soon as the
            // record shows a higher one. There is no trigger to walk to; record, tab and way of
            // paying are set below.
            AutoplayGoal goal{AutoplayGoal::Kind::Upgrade, nullptr,
                              [upgrade, levelBefore] { return upgrade->Level() > levelBefore; },
                              UPGRADE_SECONDS};
            goal.upgrade = upgrade;
            goal.tab = tab;
            goal.byAd = byAd;
            cheapest.emplace(std::move(goal), price);
        }
    }
    return cheapest;
}

// Makes two choices at once: for each input pile with room it finds the fullest source of the same
// product, then keeps the pile with the lowest rank together with its source.
std::optional<AutoplayGoal> AutoplayPolicy::Restock(MartManager& loaded, StackCollector& carried) {
    if (!carried.CanCollect()) {
        return std::nullopt;
    }
    ProductContainer* neediest = nullptr;
    ProductContainer* source = nullptr;
    std::pair<int, int> neediestRank;
    for (const engine::Ref<ProductWorkPlace>& input : loaded.InputWorkPlaces()) {
        ProductContainer* pile = input ? input->Container() : nullptr;
        if (!TakesMore(pile)) {
            continue;
        }
        ProductContainer* fullest = nullptr;
        for (ProductContainer* from : Sources(loaded)) {
            if (ProductOf(*from) == ProductOf(*pile) && from->ProductCount() > 0 &&
                (!fullest || from->ProductCount() > fullest->ProductCount())) {
                fullest = from;
            }
        }
        const std::pair<int, int> rank = FillRank(loaded, *pile);
        // A pile without a stocked source cannot win, however urgent its rank, because there would
        // be nothing to fetch for it.
        if (fullest && (!neediest || rank < neediestRank)) {
            neediest = pile;
            source = fullest;
            neediestRank = rank;
        }
    }
    if (!neediest) {
        return std::nullopt;
    }
    const int productID = ProductOf(*neediest);
    // The trip ends once the stack holds as much as the pile has room for. The goal points only at
    // the source; where the goods go is settled by Deliver in a later decision.
    const int enough = Room(*neediest);
    engine::Ref<ProductContainer> from(source);
    engine::Ref<StackCollector> stack(&carried);
    return GoalAt(
        AutoplayGoal::Kind::Restock, *source,
        [from, stack, productID, enough] {
            return !from || !stack || from->ProductCount() == 0 || !stack->CanCollect() ||
                   stack->CountOf(productID) >= enough;
        },
        FETCH_SECONDS);
}

AutoplayGoal AutoplayPolicy::Wait(MartManager& loaded) const {
    // The closure is never true, so the errand runs until its time is up. Without an unstaffed
    // desk the place stays null.
    AutoplayGoal idle{AutoplayGoal::Kind::Wait, nullptr, [] { return false; }, WAIT_SECONDS};
    if (CashierDesk* till = Till(loaded)) {
        idle.place = TriggerOf(*till);
    }
    return idle;
}

ProductContainer* AutoplayPolicy::NeediestInput(MartManager& loaded, int productID) {
    ProductContainer* neediest = nullptr;
    std::pair<int, int> neediestRank;
    for (const engine::Ref<ProductWorkPlace>& input : loaded.InputWorkPlaces()) {
        ProductContainer* pile = input ? input->Container() : nullptr;
        if (!TakesMore(pile) || ProductOf(*pile) != productID) {
            continue;
        }
        const std::pair<int, int> rank = FillRank(loaded, *pile);
        // The strict comparison leaves the first pile in the mart's list in place when ranks are
        // equal.
        if (!neediest || rank < neediestRank) {
            neediest = pile;
            neediestRank = rank;
        }
    }
    return neediest;
}

// Pairs compare by tier first, then by the second number, so shortfalls are negated to put the
// largest first. A shelf short by 5 gives {0, -5} and goes before one short by 2 with {0, -2},
// then an empty machine input with {1, 0}, then an empty shelf nobody is asking for with {2, 0}.
std::pair<int, int> AutoplayPolicy::FillRank(MartManager& loaded, ProductContainer& pile) {
    if (!IsShelfPile(loaded, pile)) {
        // Feeding a machine is as urgent as the shortage of what it makes: shoppers waiting
        // for juice that nobody has pressed need the oranges in the press, not on the stand,
        // or they wait for good and their shelves take no new shoppers.
        const int shortfall = MissingOutput(loaded, pile);
        if (shortfall > 0) {
            return {SHORT_SHELF, -shortfall};
        }
        return {MACHINE_INPUT, pile.ProductCount()};
    }
    // Sets the whole mart's demand for the product against this one pile: 7 wanted and 4 on the
    // shelf leave it 3 short.
    const int shortfall = WantedOf(ProductOf(pile)) - pile.ProductCount();
    if (shortfall > 0) {
        return {SHORT_SHELF, -shortfall};
    }
    return {OTHER_SHELF, pile.ProductCount()};
}

int AutoplayPolicy::MissingOutput(MartManager& loaded, const ProductContainer& input) {
    for (const engine::Ref<ManufacturingMachine>& machine : AllOf(loaded, machines)) {
        if (!machine) {
            continue;
        }
        const std::vector<engine::Ref<ProductContainer>>& inputs = machine->InputContainers();
        const ProductContainer* output = machine->OutputContainer();
        // The machine is recognised by the address of its input pile. The first one that has an
        // output and takes from this pile settles the answer.
        if (!output || std::find(inputs.begin(), inputs.end(), &input) == inputs.end()) {
            continue;
        }
        const int made = ProductOf(*output);
        // Each unit in this input counts as one finished product to come, and a running machine as
        // one more. With 6 wanted, 1 in the input, 1 being made and 2 on the piles, 6 - 4 = 2 are
        // missing.
        int coming = input.ProductCount() + (machine->IsManufacturing() ? 1 : 0);
        for (const ProductContainer* pile : PilesOf(loaded)) {
            if (Active(pile) && ProductOf(*pile) == made) {
                coming += pile->ProductCount();
            }
        }
        // Goes negative when more is on its way than is wanted; FillRank acts only on values above
        // zero.
        return WantedOf(made) - coming;
    }
    return 0;
}

// Hidden piles are included here, so callers have to test whether a pile is shown. Null containers
// are left out.
std::vector<const ProductContainer*> AutoplayPolicy::PilesOf(const MartManager& loaded) {
    std::vector<const ProductContainer*> piles;
    for (const engine::Ref<StoreShelf>& shelf : loaded.Stores()) {
        if (shelf && shelf->Container()) {
            piles.push_back(shelf->Container());
        }
    }
    for (const engine::Ref<ProductWorkPlace>& output : loaded.OutputWorkPlaces()) {
        if (output && output->Container()) {
            piles.push_back(output->Container());
        }
    }
    return piles;
}

template <class T>
const std::vector<engine::Ref<T>>& AutoplayPolicy::AllOf(MartManager& loaded,
                                                         FoundPerMart<T>& cache) {
    // The list is tied to the mart and not refreshed while that mart stays. Hidden objects are
    // collected too, so one that is shown later is already in it, and callers must test each entry
    // before use.
    if (cache.of != &loaded) {
        cache.of = &loaded;
        cache.found.clear();
        for (T* each : world.FindObjectsOfType<T>(true)) {
            cache.found.emplace_back(each);
        }
    }
    return cache.found;
}

// Built anew on each call because piles may be shown or hidden between decisions. No entry is
// null, so callers use them without a test.
std::vector<ProductContainer*> AutoplayPolicy::Sources(MartManager& loaded) {
    std::vector<ProductContainer*> sources;
    for (const engine::Ref<ProductWorkPlace>& output : loaded.OutputWorkPlaces()) {
        ProductContainer* from = output ? output->Container() : nullptr;
        if (Active(from) && from->IsOutput()) {
            sources.push_back(from);
        }
    }
    for (const engine::Ref<ProductContainer>& pile : VanPiles(loaded)) {
        if (Active(pile.Get()) && pile->IsOutput()) {
            sources.push_back(pile.Get());
        }
    }
    return sources;
}

const std::vector<engine::Ref<ProductContainer>>& AutoplayPolicy::VanPiles(MartManager& loaded) {
    if (vanPilesOf != &loaded) {
        vanPilesOf = &loaded;
        vanPiles.clear();
        for (const TransitCar* van : world.FindObjectsOfType<TransitCar>(true)) {
            // Stores the vans' piles instead of the vans, which is why AllOf does not serve here.
            // Sources checks each entry for null and for being shown.
            vanPiles.emplace_back(van->Container());
        }
    }
    return vanPiles;
}

int AutoplayPolicy::WantedOf(int productID) {
    // The first call does the counting and later ones return the same map, so the iterator can be
    // compared with the end of a second call.
    const auto found = WantedUnits().find(productID);
    return found == WantedUnits().end() ? 0 : found->second;
}

const std::map<int, int>& AutoplayPolicy::WantedUnits() {
    if (wanted) {
        return *wanted;
    }
    // Created before the customers are looked up, so a mart without a customer manager gets an
    // empty count that also holds for the rest of the decision.
    wanted.emplace();
    if (CustomerManager* manager = Customers()) {
        for (const engine::Ref<CustomerBot>& customer : manager->SpawnedCustomers()) {
            // Only customers in this state count as demand. The name is compared as text and must
            // match what the customer reports, or no shelf is ever seen as short.
            if (!customer || customer->StateName() != "BuyingState") {
                continue;
            }
            for (const ProductRequirement& line : customer->Orders()) {
                if (line.Product) {
                    (*wanted)[line.Product->ID()] += line.TotalQuantity - line.CurrentQuantity;
                }
            }
        }
    }
    return *wanted;
}

CashierDesk* AutoplayPolicy::Till(MartManager& loaded) {
    for (const engine::Ref<CashierDesk>& desk : loaded.CashierDesks()) {
        // Unlike Serve, this also accepts a desk with no line, so the player waits where the next
        // customer will need it.
        if (Active(desk.Get()) && !desk->HasCashier()) {
            return desk.Get();
        }
    }
    return nullptr;
}
