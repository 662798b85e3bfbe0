#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

class CustomerBot;
class CustomerManager;
class MartManager;
class UnlockFeatureZone;

// What an autoplay run achieved, watched frame by frame without touching anything: coins
// earned and spent since the mart first showed, the buy zones bought in order with the game
// time of each, and the customers served (a customer that leaves the line with its box; the
// customer manager forgets it the moment the box lands). Everything counted is game state,
// so the same seed and save count the same.
class AutoplayTally {
public:
    struct Purchase {
        std::string zone;  // the zone's event name, e.g. "bread_shelf"
        std::string id;    // its unique id
        int price = 0;
        double time = 0;  // game seconds since the run began
    };

    // After each frame. Null managers (no mart loaded yet) count nothing.
    void Observe(MartManager* mart, CustomerManager* customers, double gameTime);

    // The first line of the timeline and the row of the current state at `minute`.
    static std::string TimelineHeader();
    std::string TimelineRow(int minute) const;
    // The run's summary (docs/automation.md, "Autoplay").
    nlohmann::ordered_json Summary(double gameSeconds, std::uint64_t seed) const;

    int CustomersServed() const { return served; }
    const std::vector<Purchase>& Purchases() const { return purchases; }

private:
    struct Counters {
        int coin = 0;
        int earned = 0;
        int spent = 0;
    };
    static Counters ReadCounters();
    void Begin(MartManager& mart);
    void WatchZones(double gameTime);
    void WatchCustomers(CustomerManager& customers);

    bool begun = false;
    Counters start;
    // Every feature zone of the mart with whether it was bought at the last look.
    std::vector<std::pair<engine::Ref<UnlockFeatureZone>, bool>> zones;
    std::vector<Purchase> purchases;
    // Those in line at the last look: one missing from the crowd now has been served.
    std::vector<engine::Ref<CustomerBot>> inLine;
    int served = 0;
    int customersInMart = 0;
};
