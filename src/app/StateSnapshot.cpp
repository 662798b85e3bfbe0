/*
 * Takes a reading of the running game as one JSON object, built from scratch on each call.
 * StateSnapshot::Of sets the top-level keys and calls a helper for each section; some helpers
 * search the world for live objects, others ask the managers, and no result is kept between
 * snapshots. Small converters for product ids, saved ids, stacks and orders are shared by the
 * sections, so a missing product or id looks the same wherever it appears. A section about a
 * single thing is null while that thing is absent, whereas a list section is then an empty array.
 */
#include "app/StateSnapshot.h"

#include "app/SnapshotValues.h"
#include "bots/AnimalCatch.h"
#include "bots/CashierBot.h"
#include "bots/CustomerBot.h"
#include "bots/ThiefBot.h"
#include "bots/WorkerBot.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/MoneyContainer.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/World.h"
#include "player/Player.h"
#include "progression/BuyZone.h"
#include "progression/MartIncomItemUI.h"
#include "services/AdManager.h"
#include "services/RemoteConfigManager.h"
#include "stations/Atm.h"
#include "stations/CashierDesk.h"
#include "stations/Door.h"
#include "ui/GUIController.h"
#include "ui/RequirementDisplay.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/MapCar.h"
#include "vehicles/TransitCar.h"

using engine::Json;

namespace {

// A missing product becomes null instead of an empty string, so callers pass on the pointer from a
// pile, a stack slot or an order without testing it first.
Json ProductId(const ProductData* product) {
    return product ? Json(product->ID()) : Json(nullptr);
}

// No identifier and an identifier with an empty id both give null, so a string in the output is
// never empty. The parameter is a non-const reference, which is why the callers loop over
// non-const pointers.
Json SavableId(SavableObject& savable) {
    const DataIdentifier* identifier = savable.Identifier();
    return identifier && !identifier->UniqueID().empty() ? Json(identifier->UniqueID())
                                                         : Json(nullptr);
}

// The product ids of a carried stack, bottom first.
Json StackOf(const StackCollector* stack) {
    // Set up as an array at once, so a missing stack and an empty one both give an empty array and
    // not null.
    Json ids = Json::array();
    // The pointer is tested in the loop condition, before Count is called on it, so a null stack
    // ends the loop at once.
    for (int i = 0; stack && i < stack->Count(); ++i) {
        const Product* good = stack->At(i);
        // An empty slot still adds an entry, which keeps the array index equal to the stack
        // position: three slots with nothing in the middle one give id, null, id.
        ids.push_back(ProductId(good ? good->CurrentData() : nullptr));
    }
    return ids;
}

// Coins and the per-map counters of the map the game counts to now.
void AddProgress(Json& state) {
    const GameManager* game = GameManager::Ins();
    const DataManager* data = DataManager::Ins();
    // The map index has its own null case, apart from the coin counters, since the game manager
    // and the data store are looked up separately and one may exist without the other.
    state["map"] = game ? Json(game->CurrentMapIndex()) : Json(nullptr);
    // Without a data store the coin keys are still written, as null, so a script finds the same
    // keys in each snapshot.
    if (!data) {
        for (const char* key : {"coin", "totalCoinEarned", "mapCoinEarned", "mapCoinUsed"}) {
            state[key] = nullptr;
        }
        return;
    }
    // With a store but no game manager the per-map counters are read for map 0, although "map"
    // itself is null.
    const int map = game ? game->CurrentMapIndex() : 0;
    state["coin"] = data->Coin();
    state["totalCoinEarned"] = data->TotalCoinEarned();
    state["mapCoinEarned"] = data->GetCoinEarnedInMap(map);
    state["mapCoinUsed"] = data->GetCoinUsedInMap(map);
}

// The switch has no default, so a compiler can warn when a new enumerator is left out. The return
// after it covers a value outside the listed ones, which then reads as "Idle".
const char* PoseName(CharacterAnimState state) {
    switch (state) {
        case CharacterAnimState::Idle:
            return "Idle";
        case CharacterAnimState::Run:
            return "Run";
        case CharacterAnimState::Sit:
            return "Sit";
        case CharacterAnimState::Cash:
            return "Cash";
        case CharacterAnimState::Catch:
            return "Catch";
    }
    return "Idle";
}

// Describes the first player the search returns, or null when there is none. The search leaves out
// inactive objects, so a player that exists but is switched off also gives null.
Json PlayerOf(const engine::World& world) {
    const std::vector<Player*> players = world.FindObjectsOfType<Player>();
    if (players.empty()) {
        return nullptr;
    }
    const Player& player = *players.front();
    // The animation controller may be absent; then only the pose is null and the rest of the
    // player is still reported.
    const CharacterAnimationController* animation = player.AnimationController();
    return {{"position", SnapshotValues::Point(player.GetTransform().Position())},
            {"stack", StackOf(player.Collector())},
            {"pose", animation ? Json(PoseName(animation->CurrentState())) : Json(nullptr)},
            {"hat", SnapshotValues::WornHat(player.SkinController())}};
}

// The text of a pile's badge while it shows one.
Json BadgeOf(const FixedPositionProductContainer* pile) {
    // ActiveInHierarchy also looks at the parents, so a badge under a hidden parent counts as not
    // shown. No pile, no badge and a hidden badge all give null.
    const RequirementDisplay* badge = pile ? pile->CurrentDisplay() : nullptr;
    return badge && badge->GetGameObject().ActiveInHierarchy() ? Json(badge->Text())
                                                               : Json(nullptr);
}

// Active piles only: a pile inside a locked feature has not loaded its goods yet.
Json Piles(const engine::World& world) {
    Json piles = Json::array();
    for (ProductContainer* pile : world.FindObjectsOfType<ProductContainer>()) {
        // The cast gives null for other kinds of container. Capacity and badge are then null, as
        // both are read through the fixed-position type, while the other keys are filled for every
        // kind.
        const auto* fixed = dynamic_cast<const FixedPositionProductContainer*>(pile);
        piles.push_back({{"id", SavableId(*pile)},
                         {"path", pile->GetGameObject().Path()},
                         {"product", ProductId(pile->ProductData())},
                         {"count", pile->ProductCount()},
                         {"capacity", fixed ? Json(fixed->MaxSlotCount()) : Json(nullptr)},
                         {"drawn", pile->DrawnCount()},
                         {"badge", BadgeOf(fixed)}});
    }
    return piles;
}

// Hidden zones too: a locked or bought zone is inactive but still holds its state.
Json Zones(const engine::World& world) {
    Json zones = Json::array();
    // The true argument brings in inactive objects. Since hidden and shown zones are mixed in one
    // list, the "active" key is what tells them apart.
    for (BuyZone* zone : world.FindObjectsOfType<BuyZone>(true)) {
        zones.push_back({{"id", SavableId(*zone)},
                         {"path", zone->GetGameObject().Path()},
                         {"unlocked", zone->IsUnlocked()},
                         {"remaining", zone->CoinToBuy()},
                         {"bought", zone->IsBought()},
                         {"price", zone->OriginalPrice()},
                         {"active", zone->GetGameObject().ActiveInHierarchy()}});
    }
    return zones;
}

// Shared by customers and drive-up spots, so their orders have the same keys. The output keeps the
// order of the given list, and no requirements give an empty array.
Json OrdersOf(const std::vector<ProductRequirement>& requirements) {
    Json orders = Json::array();
    for (const ProductRequirement& order : requirements) {
        // An order without a product still gets an entry: its product and price are null, its
        // quantities are kept.
        orders.push_back({{"product", ProductId(order.Product)},
                          {"price", order.Product ? Json(order.Product->Price()) : Json(nullptr)},
                          {"current", order.CurrentQuantity},
                          {"total", order.TotalQuantity}});
    }
    return orders;
}

// The order bubble's object id while the customer holds one: two customers never share one.
Json BubbleOf(const CustomerBot& customer) {
    // Tells only whether the customer holds a bubble, not whether it can be seen; unlike BadgeOf,
    // it does not test for an active object.
    const RequirementDisplay* bubble = customer.OrderDisplay();
    return bubble ? Json(bubble->GetGameObject().InstanceId()) : Json(nullptr);
}

// Every customer in the mart, those walking home with their box too (the manager forgets a
// customer once it is served); pooled ones are inactive and left out.
Json Customers(const engine::World& world) {
    Json customers = Json::array();
    for (const CustomerBot* customer : world.FindObjectsOfType<CustomerBot>()) {
        // "carrying" is 0 both for a customer without a collector and for one whose collector is
        // empty.
        customers.push_back(
            {{"state", customer->StateName()},
             {"position", SnapshotValues::Point(customer->GetTransform().Position())},
             {"carrying", customer->Collector() ? customer->Collector()->Count() : 0},
             {"orders", OrdersOf(customer->Orders())},
             {"bubble", BubbleOf(*customer)}});
    }
    return customers;
}

// The drive-up spots; a spot's timers are those it saves.
Json Cars(const engine::World& world) {
    Json cars = Json::array();
    for (CarCustomer* spot : world.FindObjectsOfType<CarCustomer>()) {
        // The collector is fetched once and may be null; the load then reads 0, as for an empty
        // car.
        const StackCollector* load = spot->Collector();
        // The player's presence is given as a plain true or false, taken from whether the spot
        // holds a player pointer.
        cars.push_back({{"path", spot->GetGameObject().Path()},
                        {"id", SavableId(*spot)},
                        {"state", CarCustomer::StateName(spot->CurrentState())},
                        {"staying", SnapshotValues::Seconds(spot->StayingTimeRemaining())},
                        {"comeIn", SnapshotValues::Seconds(spot->ComeInTimeRemaining())},
                        {"orders", OrdersOf(spot->Requirements())},
                        {"load", load ? load->Count() : 0},
                        {"playerAt", spot->StayingPlayer() != nullptr}});
    }
    return cars;
}

Json Desks(const engine::World& world) {
    Json desks = Json::array();
    for (const CashierDesk* desk : world.FindObjectsOfType<CashierDesk>()) {
        // A desk without a money container gives null, while a container with nothing in it gives
        // 0, so a script can tell the two apart.
        const MoneyContainer* money = desk->GetMoneyContainer();
        desks.push_back({{"path", desk->GetGameObject().Path()},
                         {"queue", desk->QueueLength()},
                         {"packing", desk->IsPacking()},
                         {"money", money ? Json(money->ProductCount()) : Json(nullptr)},
                         {"playerAtTill", desk->IsPlayerStay()},
                         {"cashier", desk->HasCashier()}});
    }
    return desks;
}

// A template lets one body serve both kinds of bot without relying on a shared base class. A type
// passed here needs StateName, GetTransform and Collector; "kind" is the caller's label and is not
// checked against the type.
template <class StaffBot>
Json StaffMember(const char* kind, const StaffBot& bot) {
    return {{"kind", kind},
            {"state", bot.StateName()},
            {"position", SnapshotValues::Point(bot.GetTransform().Position())},
            {"carrying", bot.Collector() ? bot.Collector()->Count() : 0}};
}

// The hired staff: a bot not yet bought is inactive and left out.
Json Staff(const engine::World& world) {
    Json staff = Json::array();
    // Workers are added before cashiers, so a newly active worker shifts the index of the cashiers
    // after it. Scripts should pick staff by "kind" and not by index.
    for (const WorkerBot* worker : world.FindObjectsOfType<WorkerBot>()) {
        staff.push_back(StaffMember("worker", *worker));
    }
    for (const CashierBot* cashier : world.FindObjectsOfType<CashierBot>()) {
        staff.push_back(StaffMember("cashier", *cashier));
    }
    return staff;
}

// Pooled thieves waiting for their next life are inactive and left out.
Json Thieves(const engine::World& world) {
    Json thieves = Json::array();
    for (const ThiefBot* thief : world.FindObjectsOfType<ThiefBot>()) {
        thieves.push_back({{"state", thief->StateName()},
                           {"position", SnapshotValues::Point(thief->GetTransform().Position())},
                           {"carrying", thief->Collector() ? thief->Collector()->Count() : 0},
                           {"caught", thief->IsCaught()}});
    }
    return thieves;
}

// Describes the first active ATM found, or gives null when the search finds none; further ones
// would not appear.
Json AtmOf(const engine::World& world) {
    const std::vector<Atm*> atms = world.FindObjectsOfType<Atm>();
    if (atms.empty()) {
        return nullptr;
    }
    const Atm& atm = *atms.front();
    return {{"path", atm.GetGameObject().Path()},
            {"reward", atm.MoneyReward()},
            {"fill", SnapshotValues::Number(atm.Fill())},
            {"playerAt", atm.StayingPlayer() != nullptr}};
}

Json Doors(const engine::World& world) {
    Json doors = Json::array();
    for (const Door* door : world.FindObjectsOfType<Door>()) {
        // The path is what tells one door from another here, as no saved id is written for doors.
        doors.push_back({{"path", door->GetGameObject().Path()}, {"open", door->IsOpen()}});
    }
    return doors;
}

Json Vans(const engine::World& world) {
    Json vans = Json::array();
    for (const TransitCar* van : world.FindObjectsOfType<TransitCar>()) {
        // Kept as a non-const pointer because SavableId needs one. "pile" is null without a
        // container but also when the container has no id, so "count" is the sure sign: it is null
        // only without a container, and 0 for an empty one.
        ProductContainer* pile = van->Container();
        vans.push_back({{"state", TransitCar::StateName(van->CurrentState())},
                        {"pile", pile ? SavableId(*pile) : Json(nullptr)},
                        {"count", pile ? Json(pile->ProductCount()) : Json(nullptr)}});
    }
    return vans;
}

Json Chickens(const engine::World& world) {
    Json chickens = Json::array();
    for (const AnimalCatch* chicken : world.FindObjectsOfType<AnimalCatch>()) {
        // The animal's transform is separate from that of the object holding the component and may
        // be missing; the position then falls back to the object's own.
        const engine::Transform* animal = chicken->Animal();
        // The scale is taken from this object even when the position comes from the animal, and
        // only its x axis is reported.
        const engine::Transform& good = chicken->GetTransform();
        chickens.push_back(
            {{"position", SnapshotValues::Point((animal ? *animal : good).Position())},
             {"roaming", chicken->IsRoaming()},
             {"scale", SnapshotValues::Number(good.LocalScale().x)}});
    }
    return chickens;
}

// Lists the active map cars in the world, so its length need not match Maps, which counts maps in
// the data store.
Json MapCars(const engine::World& world) {
    Json cars = Json::array();
    for (const MapCar* car : world.FindObjectsOfType<MapCar>()) {
        cars.push_back({{"path", car->GetGameObject().Path()},
                        {"map", car->MapIndex()},
                        {"state", MapCar::StateName(car->CurrentState())},
                        {"fill", car->Fill()}});
    }
    return cars;
}

// Every mart the game has, loaded or not: whether it is open, its zones bought over the
// total of zones and upgrade levels, the income it pays and whether that can be collected.
Json Maps() {
    Json maps = Json::array();
    const DataManager* data = DataManager::Ins();
    // The store is tested in the loop condition, so without one the result is an empty array.
    for (int map = 0; data && map < data->MapCount(); ++map) {
        // Read once and used for both "progress" and "income", so the two agree within an entry.
        const int progress = data->GetMapProgress(map);
        // The income and "ready" are worked out for locked maps too, so read them together with
        // "unlocked". A countdown of 5 gives ready false; 0 or less gives true.
        maps.push_back({{"index", map},
                        {"unlocked", data->IsMapUnlocked(map)},
                        {"progress", progress},
                        {"total", data->GetTotalMapProgress(map)},
                        {"complete", data->GetMapProgressPercent(map)},
                        {"income", MartIncomItemUI::RewardFor(progress)},
                        {"ready", data->GetTimeCollectMapRewardCountDown(map) <= 0}});
    }
    return maps;
}

Json Boosts() {
    const DataManager* data = DataManager::Ins();
    // Without a store the whole section is null and not a set of false flags, so unknown is not
    // mistaken for off.
    if (!data) {
        return nullptr;
    }
    // A flag is on only at 1: other stored values raise nothing, so the game runs unboosted.
    return {{"playerSpeed", data->PlayerSpeedBuffed() == 1},
            {"shelverSpeed", data->ShelverSpeedBuffed() == 1},
            {"customerSpeed", data->CustomerSpeedBuffed() == 1},
            {"doubleMoney", data->MoneyReceived() > 1}};
}

Json ShowingAd(const engine::TestAdNetwork* network) {
    // The ad's details come back by value in an optional. No network and a network with no ad
    // showing both end as an empty optional, and so as null.
    const std::optional<engine::TestAdShowing> ad = network ? network->ShowingAd() : std::nullopt;
    if (!ad) {
        return nullptr;
    }
    return {{"format", engine::AdFormatName(ad->format)},
            {"placement", ad->placement},
            {"seconds", SnapshotValues::Seconds(ad->secondsShown)}};
}

// The section depends on the ad manager alone. A null network affects only "showing"; readiness
// and counters are still read from the manager.
Json Ads(const engine::TestAdNetwork* network) {
    const AdManager* ads = AdManager::Ins();
    if (!ads) {
        return nullptr;
    }
    // This manager and the data store may each be missing. Missing remote config makes
    // "fetchComplete" false, while a missing store makes "numShowInter" null, so a script can tell
    // an unknown count from 0.
    const RemoteConfigManager* remoteConfig = RemoteConfigManager::Ins();
    const DataManager* data = DataManager::Ins();
    return {{"inited", ads->IsAdsInited()},
            {"canInitAppServices", ads->CanInitAppServices()},
            {"fetchComplete", remoteConfig && remoteConfig->IsFetchComplete()},
            {"showing", ShowingAd(network)},
            {"ready",
             {{"full", ads->HaveShowFull()},
              {"rewarded", ads->IsRewardVideoAvailable()},
              {"appOpen", ads->IsAppOpenAvailable()},
              {"banner", ads->IsBannerLoaded()}}},
            {"numInterShowed", ads->NumInterShowed()},
            {"numRewardShowed", ads->NumRewardShowed()},
            {"numShowInter", data ? Json(data->NumShowInter()) : Json(nullptr)}};
}

}  // namespace

// The sections are read one after another within this call, which does not advance the world
// itself. adNetwork may be null; the stick value is handed in by the caller and not read back from
// the joystick.
Json StateSnapshot::Of(engine::World& world, engine::Vector2 stick,
                       const engine::TestAdNetwork* adNetwork) {
    Json state = Json::object();
    state["time"] = SnapshotValues::Seconds(world.Clock().time);
    state["frame"] = world.Clock().frameCount;
    state["scene"] = world.Scenes().ActiveScene().name;
    // Writes its keys straight into the top level, which is why it takes the object by reference
    // while the other helpers return a value to store under one key.
    AddProgress(state);
    state["player"] = PlayerOf(world);
    state["stick"] = SnapshotValues::Point(stick);
    state["piles"] = Piles(world);
    state["zones"] = Zones(world);
    state["customers"] = Customers(world);
    state["cars"] = Cars(world);
    state["desks"] = Desks(world);
    state["staff"] = Staff(world);
    state["thieves"] = Thieves(world);
    state["atm"] = AtmOf(world);
    state["doors"] = Doors(world);
    state["vans"] = Vans(world);
    state["chickens"] = Chickens(world);
    state["mapCars"] = MapCars(world);
    // Maps, Screens and Boosts take no world: they read singletons, so they do not depend on which
    // objects are active in the scene.
    state["maps"] = Maps();
    state["screens"] = Screens();
    state["boosts"] = Boosts();
    state["ads"] = Ads(adNetwork);
    return state;
}

// Can be called without a full snapshot. Before the GUI controller exists it gives an empty array,
// the same answer as when no screen is showing.
Json StateSnapshot::Screens() {
    Json names = Json::array();
    const auto* controller = NimloExtension::GUI::GUIController::Ins();
    if (!controller) {
        return names;
    }
    for (const auto& [name, screen] : controller->ListGuis()) {
        // The controller's list can hold an entry with no screen behind it, and screens that are
        // loaded but hidden; both are passed over.
        if (screen && screen->GetGameObject().ActiveInHierarchy()) {
            names.push_back(name);
        }
    }
    return names;
}
