#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/FinishedMart.h"

using namespace engine;

// How well the crowd walks in the finished first mart, so that a cheaper crowd step is seen
// to walk as well as before: customers served, how long a customer takes from coming in to
// joining the desk line, and how often two figures stand inside each other.
namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int WALK_FRAMES = 20 * 60 * FRAMES_PER_SECOND;
constexpr std::uint64_t WALK_SEEDS[] = {7, 8, 9, 10, 11, 12};
// Two figures overlap when their bodies sink into each other by more than this share of the
// smaller radius; the crowd's collision pass lets them touch, not merge.
constexpr float OVERLAP_SHARE = 1.0f / 3.0f;
// Figures further apart in height than this are on different floors.
constexpr float SAME_FLOOR = 1.0f;

// Follows every customer through its states: coming in starts the shopping, the desk line
// ends the walk we time, and leaving the manager's list from the line (it has its box and
// walks home, no longer counted) is a sale.
class CustomerTimes {
public:
    void Count(const CustomerManager& customers, int frame) {
        for (const Ref<CustomerBot>& ref : customers.SpawnedCustomers()) {
            const CustomerBot* customer = ref.Get();
            if (customer && customer->GetGameObject().ActiveInHierarchy()) {
                Follow(*customer, frame);
            }
        }
        std::erase_if(seenOf, [&](const auto& entry) {
            const Seen& seen = entry.second;
            if (seen.lastFrame == frame) {
                return false;
            }
            served += seen.state == "QueingState" ? 1 : 0;
            return true;
        });
        firstLook = false;
    }

    // A new mart: its customers are new ones, and those shopping at its first look came in
    // before the count began.
    void StartRun() {
        seenOf.clear();
        firstLook = true;
    }

    int Served() const { return served; }
    int Queued() const { return static_cast<int>(framesToQueue.size()); }
    // Median seconds from coming in to the desk line, of the customers seen doing both.
    double MedianSecondsToQueue() const {
        if (framesToQueue.empty()) {
            return 0.0;
        }
        std::vector<int> sorted = framesToQueue;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2] / double(FRAMES_PER_SECOND);
    }

private:
    struct Seen {
        std::string state;
        int shoppingSince = -1;  // unknown for a customer already shopping at the start
        int lastFrame = -1;
    };

    void Follow(const CustomerBot& customer, int frame) {
        const std::string state = customer.StateName();
        Seen& seen = seenOf[&customer];
        seen.lastFrame = frame;
        if (state == seen.state) {
            return;
        }
        if (state == "BuyingState") {
            seen.shoppingSince = seen.state.empty() && firstLook ? -1 : frame;
        } else if (state == "QueingState" && seen.shoppingSince >= 0) {
            framesToQueue.push_back(frame - seen.shoppingSince);
            seen.shoppingSince = -1;
        }
        seen.state = state;
    }

    std::map<const CustomerBot*, Seen> seenOf;
    std::vector<int> framesToQueue;
    int served = 0;
    // Customers shopping at the first look came in before the count began.
    bool firstLook = true;
};

bool AnyTwoOverlap(const std::vector<NavMeshAgent*>& agents) {
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Vector3 a = agents[i]->GetTransform().Position();
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const Vector3 b = agents[j]->GetTransform().Position();
            if (std::fabs(a.y - b.y) > SAME_FLOOR) {
                continue;
            }
            const float reach = agents[i]->Radius() + agents[j]->Radius() -
                                std::min(agents[i]->Radius(), agents[j]->Radius()) * OVERLAP_SHARE;
            const float dx = a.x - b.x;
            const float dz = a.z - b.z;
            if (dx * dx + dz * dz < reach * reach) {
                return true;
            }
        }
    }
    return false;
}

std::vector<NavMeshAgent*> PlacedAgents(World& world) {
    std::vector<NavMeshAgent*> placed = world.FindObjectsOfType<NavMeshAgent>();
    std::erase_if(placed, [](const NavMeshAgent* agent) { return !agent->IsOnNavMesh(); });
    return placed;
}

// Twenty game minutes of the finished first mart played by the scripted player, counting how
// the customers fared and the frames in which two figures overlap. One run is chaotic (a
// customer a step late changes every later order), so the figures pool runs of several seeds.
void BM_CrowdWalkQuality(benchmark::State& state) {
    CustomerTimes times;
    int overlapFrames = 0;
    int coins = 0;
    for (auto _ : state) {
        for (std::uint64_t seed : WALK_SEEDS) {
            bench::FinishedMart mart("crowd-walk", seed);
            if (!mart.Fill()) {
                state.SkipWithError(mart.Problem().c_str());
                return;
            }
            const int earnedAtStart = DataManager::Ins()->TotalCoinEarned();
            times.StartRun();
            for (int frame = 0; frame < WALK_FRAMES; ++frame) {
                mart.BeforeFrame();
                mart.Frame();
                times.Count(mart.Customers(), frame);
                overlapFrames += AnyTwoOverlap(PlacedAgents(mart.GetWorld())) ? 1 : 0;
            }
            coins += DataManager::Ins()->TotalCoinEarned() - earnedAtStart;
        }
    }
    state.counters["served"] = times.Served();
    state.counters["queued"] = times.Queued();
    state.counters["to_queue_median_s"] = times.MedianSecondsToQueue();
    state.counters["overlap_frames"] = overlapFrames;
    state.counters["coins"] = coins;
}
BENCHMARK(BM_CrowdWalkQuality)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
