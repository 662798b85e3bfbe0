#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine
class CustomerBot;
class CustomerManager;
class DataManager;

// What a long run must keep true, read between two frames (every system has finished its
// frame, nothing is half done):
// - coins: COIN = the default balance + TOTAL_COIN_EARN - every map's MAP_COIN_USED - the
//   coins paid for hats;
// - earnings: TOTAL_COIN_EARN = every map's MAP_COIN_EARNED + the mart income collected;
// - pool: no pooled object is held while it is idle in the pool, nor by two holders at once
//   (the piles, carried stacks, boxes and machines that hold goods; the customers that hold
//   boxes);
// - bubbles: every customer buying shows its order bubble, reading the line it is buying;
// - shelf demand: once the mart's customers are restored, each shelf's count of customers
//   wanting it equals the order lines for it of the customers not yet served.
// The mart income collected is not stored: it is counted from the collections seen while the
// check lives, and whatever the save holds from before (TOTAL_COIN_EARN less the maps' sum
// at the first look) is taken as income of earlier sessions.
class SoakInvariants {
public:
    struct Break {
        std::string invariant;  // "coins", "earnings", "pool", "bubbles" or "shelf demand"
        std::string values;     // what was found on each side
    };

    explicit SoakInvariants(engine::World& world);
    ~SoakInvariants();
    SoakInvariants(const SoakInvariants&) = delete;
    SoakInvariants& operator=(const SoakInvariants&) = delete;

    // Every invariant broken now; empty when all hold.
    std::vector<Break> Check();
    // Check, with the first break of each invariant written to standard error with the game
    // minute it was found at.
    void CheckMinute(int minute);
    // One line on standard error: how many minutes were checked and how many broke anything.
    void PrintVerdict() const;
    bool Held() const { return minutesBroken == 0; }

private:
    void CountIncome(int coins);
    void CheckBooks(const DataManager& data, std::vector<Break>& breaks);
    void CheckPool(std::vector<Break>& breaks) const;
    void CheckCountedCustomers(std::vector<Break>& breaks) const;
    void CheckCustomers(std::vector<Break>& breaks) const;
    static void CheckBubble(const CustomerBot& customer, std::vector<Break>& breaks);
    static void CheckShelfDemand(const CustomerManager& manager,
                                 const std::vector<const CustomerBot*>& unserved,
                                 std::vector<Break>& breaks);
    static std::int64_t IncomeOfEarlierSessions(const DataManager& data);
    static std::int64_t CoinsPaidForHats(const DataManager& data);
    // MAP_COIN_EARNED or MAP_COIN_USED of one map.
    using MapCounter = int (DataManager::*)(int mapIndex) const;
    static std::int64_t SumOverMaps(const DataManager& data, MapCounter counter);

    engine::World& world;
    std::optional<std::int64_t> earlierIncome;
    std::int64_t incomeCollected = 0;
    std::set<std::string> invariantsReported;
    int minutesChecked = 0;
    int minutesBroken = 0;
};
