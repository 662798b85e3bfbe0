/*
 * Counts what happens in a game run by looking at the game on each call and comparing it with the
 * look before. Observe drives the work: the first mart makes it take starting values, a change of
 * mart makes it pick up that mart's zones, and then the Watch methods each search their own part
 * of the game for a change. They store the new state only after comparing, so one change counts
 * once. TimelineRow and Summary turn the lists and counters into a CSV row and a JSON object, with
 * coins earned and spent given as differences from the start.
 */
#include "app/AutoplayTally.h"

#include <algorithm>
#include <cmath>

#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "bots/ThiefBot.h"
#include "bots/ThievesController.h"
#include "data/DataIdentifier.h"
#include "data/DataManager.h"
#include "data/MapUpgradeDatas.h"
#include "flow/GameManager.h"
#include "flow/MartManager.h"
#include "progression/UnlockFeatureZone.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/ProductRequirementHelper.h"

namespace {

// A thief on its way to a desk: one more thief met.
constexpr const char* STEALING = "StealingState";

// Times are reported to the hundredth of a second; frames are 1/60 s apart.
double Hundredths(double seconds) {
    // Example: a time of 1.2333 s is reported as 1.23, and 0.0167 s as 0.02.
    return std::round(seconds * 100.0) / 100.0;
}

}  // namespace

void AutoplayTally::Observe(MartManager* mart, CustomerManager* customers, CarCustomer* cars,
                            double gameTime) {
    if (!mart) {
        return;
    }
    // Begin must run before the watchers, because upgrades and coins are measured against the
    // levels and totals it stores. Changes made before the first mart shows are therefore not
    // counted.
    if (!begun) {
        Begin();
    }
    // Must come before WatchZones: Arrive stores the zones that are already bought as such, so a
    // loaded save does not report them as new purchases.
    if (watchedMart != mart) {
        Arrive(*mart, gameTime);
    }
    WatchZones(gameTime);
    WatchUpgrades(gameTime);
    WatchThieves();
    WatchIncome(gameTime);
    if (customers) {
        WatchCustomers(*customers);
    }
    if (cars) {
        WatchCars(*cars);
    }
}

// A mart's income is collected when its reward, ready at the last look, waits again.
void AutoplayTally::WatchIncome(double gameTime) {
    const DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    // New entries start as false, so the first look at a map cannot count a collection, whatever
    // its countdown says.
    incomeReady.resize(static_cast<std::size_t>(data->MapCount()), false);
    for (int map = 0; map < data->MapCount(); ++map) {
        const bool ready = data->GetTimeCollectMapRewardCountDown(map) <= 0;
        // Only the step from ready to waiting counts: a countdown of 0 at one look and 300 at the
        // next is one collection, and the looks after it add nothing.
        if (incomeReady[static_cast<std::size_t>(map)] && !ready) {
            incomeCollected.push_back(MapReached{map, gameTime});
        }
        incomeReady[static_cast<std::size_t>(map)] = ready;
    }
}

// A car is counted as it parks, and as served when it drives off with goods; its order is
// cleared the moment it leaves, so what it had is taken from the look before.
void AutoplayTally::WatchCars(const CarCustomer& spot) {
    const CarCustomer::State state = spot.CurrentState();
    const int now = static_cast<int>(state);
    // Counts the change of state, not the state, so a car that stays parked for many frames is one
    // car.
    if (state == CarCustomer::State::Present && carState != now) {
        ++carsCame;
    }
    if (state == CarCustomer::State::Leaving && carState != now) {
        // One item handed over is enough for served, while complete rests on the check made at the
        // last parked look. Both use values stored before this call.
        carsServed += carHanded > 0 ? 1 : 0;
        carsComplete += carComplete ? 1 : 0;
    }
    if (state == CarCustomer::State::Present) {
        // Summed afresh at each parked look, so nothing carries over from the car before. Order
        // lines with 2 and 1 goods handed over give 3.
        carHanded = 0;
        for (const ProductRequirement& line : spot.Requirements()) {
            carHanded += line.CurrentQuantity;
        }
        carComplete = ProductRequirementHelper::IsMeetRequirements(spot.Requirements());
    }
    carState = now;
}

// A mart shows: one more map reached, and its zones are watched from now on (those of the mart
// left behind are gone with its scene).
void AutoplayTally::Arrive(MartManager& mart, double gameTime) {
    watchedMart = &mart;
    const GameManager* game = GameManager::Ins();
    const int map = game ? game->CurrentMapIndex() : 0;
    mapsReached.push_back(MapReached{map, gameTime});
    // Drops the entries whose zone no longer exists. What was bought there stays in purchases,
    // which holds copies of the text and numbers.
    std::erase_if(zones, [](const WatchedZone& watched) { return !watched.zone; });
    for (const engine::Ref<UnlockFeatureZone>& zone : mart.UnlockFeatureZones()) {
        if (zone) {
            // The present bought flag is the starting point for WatchZones, and the map is kept
            // because the player may be elsewhere when the lists are written out.
            zones.push_back(WatchedZone{zone, zone->IsBought(), map});
        }
    }
}

// Runs once per tally. The upgrade list is built here and not refreshed later, and it holds plain
// pointers, so the upgrade records must outlive the tally.
void AutoplayTally::Begin() {
    begun = true;
    start = ReadCounters();
    const DataManager* data = DataManager::Ins();
    for (int map = 0; data && map < data->MapCount(); ++map) {
        const MapUpgradeDatas* mapUpgrades = data->GetMapUpgradeDatas(map);
        if (!mapUpgrades) {
            continue;
        }
        for (const ListUpgradeDatas& tab : mapUpgrades->Datas()) {
            for (UpgradeData* upgrade : tab.datas) {
                if (upgrade) {
                    upgrades.emplace_back(upgrade, upgrade->Level());
                }
            }
        }
    }
}

AutoplayTally::Counters AutoplayTally::ReadCounters() {
    Counters now;
    if (const DataManager* data = DataManager::Ins()) {
        now.coin = data->Coin();
        now.earned = data->TotalCoinEarned();
        for (int map = 0; map < data->MapCount(); ++map) {
            // Spending is kept per map, so the run's total is the sum over the maps. Without a
            // DataManager the counters all stay 0.
            now.spent += data->GetCoinUsedInMap(map);
        }
    }
    return now;
}

void AutoplayTally::WatchZones(double gameTime) {
    for (WatchedZone& watched : zones) {
        UnlockFeatureZone* zone = watched.zone.Get();
        // Skips zones that are gone, already reported or still for sale; what remains was bought
        // since the last look.
        if (!zone || watched.bought || !zone->IsBought()) {
            continue;
        }
        watched.bought = true;
        const DataIdentifier* identity = zone->Identifier();
        purchases.push_back(Purchase{zone->EventName(), identity ? identity->UniqueID() : "",
                                     zone->OriginalPrice(), gameTime, watched.map});
    }
}

void AutoplayTally::WatchUpgrades(double gameTime) {
    for (auto& [upgrade, level] : upgrades) {
        const int now = upgrade->Level();
        // A jump over several levels gives one entry for each: from 1 to 3 between two looks
        // records levels 2 and 3 with the same time. If the level falls, nothing is recorded and
        // the lower level becomes the new starting point.
        for (int reached = level + 1; reached <= now; ++reached) {
            upgradesBought.push_back(UpgradeBought{upgrade->ID(), reached, gameTime});
        }
        level = now;
    }
}

void AutoplayTally::WatchThieves() {
    const ThievesController* thieves = ThievesController::Current();
    const ThiefBot* thief = thieves ? thieves->CurrentThief() : nullptr;
    // A thief object that is not active counts as no thief. Its state then reads as "" and caught
    // as false, which readies both comparisons for the next thief.
    const bool out = thief && thief->GetGameObject().ActiveInHierarchy();
    const std::string state = out ? thief->StateName() : "";
    if (state == STEALING && thiefState != STEALING) {
        ++thievesMet;
    }
    const bool caught = out && thief->IsCaught();
    // The net may hold the thief for many frames; only the first of them adds to the count.
    if (caught && !thiefCaught) {
        ++thievesCaught;
    }
    thiefState = state;
    thiefCaught = caught;
}

void AutoplayTally::WatchCustomers(CustomerManager& customers) {
    const std::vector<engine::Ref<CustomerBot>>& crowd = customers.SpawnedCustomers();
    for (const engine::Ref<CustomerBot>& waiting : inLine) {
        // Compares the old line with the present crowd, so it must run before inLine is rebuilt. A
        // customer who merely left the queue but is still in the crowd is not counted, nor is a
        // reference that has gone empty.
        if (waiting && std::find(crowd.begin(), crowd.end(), waiting) == crowd.end()) {
            ++served;
        }
    }
    inLine.clear();
    for (const engine::Ref<CustomerBot>& customer : crowd) {
        if (customer && customer->StateName() == "QueingState") {
            inLine.push_back(customer);
        }
    }
    customersInMart = customers.NumOfCustomer();
}

std::string AutoplayTally::TimelineHeader() {
    return "minute,coin,coinsEarned,coinsSpent,zonesBought,customersServed,customersInMart,"
           "upgradesBought,customersWaiting,mapsReached,thievesMet,thievesCaught,"
           "incomeCollected,carsServed";
}

std::string AutoplayTally::TimelineRow(int minute) const {
    const Counters now = ReadCounters();
    // The order must match TimelineHeader from zonesBought on, as the values are written without
    // names.
    const std::vector<std::size_t> values{purchases.size(),
                                          static_cast<std::size_t>(served),
                                          static_cast<std::size_t>(customersInMart),
                                          upgradesBought.size(),
                                          inLine.size(),
                                          mapsReached.size(),
                                          static_cast<std::size_t>(thievesMet),
                                          static_cast<std::size_t>(thievesCaught),
                                          incomeCollected.size(),
                                          static_cast<std::size_t>(carsServed)};
    std::string row = std::to_string(minute) + "," + std::to_string(now.coin) + "," +
                      std::to_string(begun ? now.earned - start.earned : 0) + "," +
                      std::to_string(begun ? now.spent - start.spent : 0);
    for (std::size_t value : values) {
        row += "," + std::to_string(value);
    }
    return row;
}

nlohmann::ordered_json AutoplayTally::Summary(double gameSeconds, std::uint64_t seed) const {
    // Without a begun run both ends are zero, so the differences come out as 0 and not as the
    // save's totals.
    const Counters end = begun ? ReadCounters() : Counters{};
    nlohmann::ordered_json bought = nlohmann::ordered_json::array();
    for (const Purchase& purchase : purchases) {
        bought.push_back({{"zone", purchase.zone},
                          {"map", purchase.map},
                          {"id", purchase.id},
                          {"price", purchase.price},
                          {"time", Hundredths(purchase.time)}});
    }
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const UpgradeBought& upgrade : upgradesBought) {
        levels.push_back(
            {{"id", upgrade.id}, {"level", upgrade.level}, {"time", Hundredths(upgrade.time)}});
    }
    // The first entry is the mart the run started in, not one reached by playing; readers of this
    // list have to allow for that.
    nlohmann::ordered_json maps = nlohmann::ordered_json::array();
    for (const MapReached& reached : mapsReached) {
        maps.push_back({{"map", reached.map}, {"time", Hundredths(reached.time)}});
    }
    nlohmann::ordered_json incomes = nlohmann::ordered_json::array();
    for (const MapReached& collected : incomeCollected) {
        incomes.push_back({{"map", collected.map}, {"time", Hundredths(collected.time)}});
    }
    // The ordered JSON type keeps the keys as listed here, so summaries of two runs can be
    // compared line by line.
    return nlohmann::ordered_json{
        {"seconds", Hundredths(gameSeconds)},
        {"seed", seed},
        {"coin", {{"start", start.coin}, {"end", end.coin}}},
        {"coinsEarned", end.earned - start.earned},
        {"coinsSpent", end.spent - start.spent},
        {"customersServed", served},
        {"mapsReached", maps},
        {"zonesBought", bought},
        {"upgradesBought", levels},
        {"thieves", {{"met", thievesMet}, {"caught", thievesCaught}}},
        {"cars", {{"came", carsCame}, {"served", carsServed}, {"complete", carsComplete}}},
        {"incomeCollected", incomes}};
}
