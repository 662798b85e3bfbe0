#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One game minute of a run's timeline (the autoplay's --report, docs/automation.md).
struct TimelineSample {
    int minute = 0;
    int coin = 0;
    int coinsEarned = 0;
    int coinsSpent = 0;
    int zonesBought = 0;
    int customersServed = 0;
    int customersInMart = 0;
    int upgradesBought = 0;
    int customersWaiting = 0;
    int mapsReached = 0;
    int thievesMet = 0;
    int thievesCaught = 0;
    int incomeCollected = 0;
    int carsServed = 0;
};

// One finished autoplay run of the balance report: which content and seed it played, its
// timeline and its summary.
struct SimulationRun {
    // "content" for the folder under study, "baseline" for the one it is compared with.
    std::string label;
    std::filesystem::path contentDir;
    std::uint64_t seed = 0;
    std::filesystem::path folder;
    std::vector<TimelineSample> timeline;
    nlohmann::ordered_json summary;
};
