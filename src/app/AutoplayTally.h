#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

class CarCustomer;
class CustomerBot;
class CustomerManager;
class MartManager;
class UnlockFeatureZone;
class UpgradeData;

// What an autoplay run achieved, watched frame by frame without touching anything: coins
// earned and spent since the mart first showed, the marts reached, the buy zones bought and the
// upgrade levels bought in order with the game time of each, the thieves met and caught, and the
// customers served (a customer that leaves the line with its box; the customer manager forgets it
// the moment the box lands), and the cars that came, were handed goods and left complete.
// Everything counted is game state, so the same seed and save count the same.
class AutoplayTally {
public:
    struct Purchase {
        std::string zone;  // the zone's event name, e.g. "bread_shelf"
        std::string id;    // its unique id
        int price = 0;
        double time = 0;  // game seconds since the run began
        int map = 0;      // the map the zone belongs to
    };

    // The player arrived in a mart (the first one when the run began).
    struct MapReached {
        int map = 0;
        double time = 0;
    };

    struct UpgradeBought {
        std::string id;  // the upgrade's record id, e.g. "upgrade_map0_player_speed"
        int level = 0;   // the level it reached
        double time = 0;
    };

    // After each frame. Null managers (no mart loaded yet) count nothing.
    void Observe(MartManager* mart, CustomerManager* customers, CarCustomer* cars, double gameTime);

    // The first line of the timeline and the row of the current state at `minute`.
    static std::string TimelineHeader();
    std::string TimelineRow(int minute) const;
    // The run's summary (docs/automation.md, "Autoplay").
    nlohmann::ordered_json Summary(double gameSeconds, std::uint64_t seed) const;

    int CustomersServed() const { return served; }
    const std::vector<Purchase>& Purchases() const { return purchases; }
    const std::vector<UpgradeBought>& UpgradesBought() const { return upgradesBought; }

private:
    struct Counters {
        int coin = 0;
        int earned = 0;
        int spent = 0;
    };
    struct WatchedZone {
        engine::Ref<UnlockFeatureZone> zone;
        bool bought = false;  // at the last look
        int map = 0;
    };
    static Counters ReadCounters();
    void Begin();
    void Arrive(MartManager& mart, double gameTime);
    void WatchZones(double gameTime);
    void WatchUpgrades(double gameTime);
    void WatchThieves();
    void WatchCustomers(CustomerManager& customers);
    void WatchCars(const CarCustomer& spot);
    void WatchIncome(double gameTime);

    bool begun = false;
    Counters start;
    // The mart shown at the last look.
    engine::Ref<MartManager> watchedMart;
    std::vector<MapReached> mapsReached;
    // Each map's income was ready at the last look; a collection makes it wait again.
    std::vector<bool> incomeReady;
    std::vector<MapReached> incomeCollected;
    // Every feature zone of the marts shown so far, while their scene lasts.
    std::vector<WatchedZone> zones;
    std::vector<Purchase> purchases;
    // Every upgrade of every map with its level at the last look.
    std::vector<std::pair<UpgradeData*, int>> upgrades;
    std::vector<UpgradeBought> upgradesBought;
    // The thief of the mart at the last look: its state's name ("" when none is out) and
    // whether the net had it.
    std::string thiefState;
    bool thiefCaught = false;
    int thievesMet = 0;
    int thievesCaught = 0;
    // Those in line at the last look: one missing from the crowd now has been served.
    std::vector<engine::Ref<CustomerBot>> inLine;
    int served = 0;
    int customersInMart = 0;
    // The car spot's state and the goods its order had been handed at the last look.
    int carState = -1;
    int carHanded = 0;
    bool carComplete = false;
    int carsCame = 0;
    int carsServed = 0;
    int carsComplete = 0;
};
