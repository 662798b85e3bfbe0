/*
 * Reports each worker who can appear while no listed recycle bin is yet certain to be there. For
 * each map, CheckMap has ZoneChain turn a bin or worker into the set of buy zones it depends on,
 * and the question of which comes first becomes a comparison of sets. No purchase is simulated, so
 * the result holds for whatever order the player buys in.
 */
#include "app/StaffBinCheck.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/MapRuleCheck.h"
#include "bots/RecyleBinWorkPlace.h"
#include "bots/WorkerBot.h"
#include "flow/MartManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progression/LockedFeature.h"
#include "progression/UnlockFeatureZone.h"
#include "stations/RecyleBin.h"

namespace {

using ZoneSet = std::set<const BuyZone*>;

// Which buy zones must be bought before an object shows, for the objects of one map.
class ZoneChain {
public:
    explicit ZoneChain(const engine::World& world) {
        for (const UnlockFeatureZone* zone : world.FindObjectsOfType<UnlockFeatureZone>(true)) {
            if (const LockedFeature* feature = zone->GetLockedFeature()) {
                // Keyed by the feature's own object, so that Needed can look up each ancestor
                // directly. If two zones name the same feature, the first one found stays.
                revealedBy.emplace(&feature->GetGameObject(), zone);
            }
        }
    }

    // None for an object that never shows: it stands in a hidden object that no zone reveals.
    std::optional<ZoneSet> Needed(const engine::GameObject& object) const {
        // Climbs from the object to its root, because a hidden ancestor hides it as well. An
        // object inside a feature revealed by Z2, which requires Z1, needs {Z1, Z2}; an empty set
        // means it shows from the start.
        ZoneSet needed;
        for (const engine::Transform* node = &object.GetTransform(); node; node = node->Parent()) {
            const engine::GameObject& current = node->GetGameObject();
            const auto zone = revealedBy.find(&current);
            // Asked before the active flag: a locked feature may well be inactive in the content,
            // and that is no dead end when a zone reveals it.
            if (zone != revealedBy.end()) {
                AddWithPrerequisites(*zone->second, needed);
            } else if (!current.ActiveSelf()) {
                return std::nullopt;
            }
        }
        return needed;
    }

private:
    static void AddWithPrerequisites(const BuyZone& zone, ZoneSet& needed) {
        // Stops at a zone already taken in, which saves repeating shared prerequisites and ends
        // the recursion if zones require each other in a circle.
        if (!needed.insert(&zone).second) {
            return;
        }
        for (const auto& prerequisite : zone.UnlockConditionZone()) {
            if (const BuyZone* before = prerequisite.Get()) {
                AddWithPrerequisites(*before, needed);
            }
        }
    }

    std::map<const engine::GameObject*, const UnlockFeatureZone*> revealedBy;
};

// The bins the workers look for: those the map's MartManager lists.
std::vector<const RecyleBinWorkPlace*> ListedBins(const engine::World& world) {
    std::vector<const RecyleBinWorkPlace*> bins;
    for (const MartManager* mart : world.FindObjectsOfType<MartManager>(true)) {
        for (const auto& bin : mart->RecyleBinWorkPlaces()) {
            if (bin) {
                bins.push_back(bin.Get());
            }
        }
    }
    return bins;
}

// The bin itself, where the content names one for its work place.
std::string BinPath(const RecyleBinWorkPlace& bin) {
    const RecyleBin* container = bin.Container();
    return (container ? container->GetGameObject() : bin.GetGameObject()).Path();
}

std::string ZoneNames(const ZoneSet& zones) {
    std::string names;
    // The set is ordered by address, so the names do not follow the order of purchase.
    for (const BuyZone* zone : zones) {
        names += (names.empty() ? "" : ", ") + zone->GetGameObject().Path();
    }
    return names;
}

}  // namespace

std::vector<engine::ContentProblem> StaffBinCheck::Check(const std::filesystem::path& contentRoot,
                                                         const engine::TypeRegistry& registry) {
    return MapRuleCheck::EveryMap(contentRoot, registry, &CheckMap);
}

std::vector<engine::ContentProblem> StaffBinCheck::CheckMap(engine::World& world,
                                                            const std::string& file) {
    const ZoneChain chain(world);
    std::vector<std::pair<const RecyleBinWorkPlace*, ZoneSet>> bins;
    for (const RecyleBinWorkPlace* bin : ListedBins(world)) {
        // A bin that can never show is dropped here, so a map whose listed bins are all out of
        // reach is treated like one with none.
        if (std::optional<ZoneSet> needed = chain.Needed(bin->GetGameObject())) {
            bins.emplace_back(bin, std::move(*needed));
        }
    }
    std::vector<engine::ContentProblem> problems;
    for (const WorkerBot* worker : world.FindObjectsOfType<WorkerBot>(true)) {
        const std::optional<ZoneSet> hired = chain.Needed(worker->GetGameObject());
        // A worker who never shows cannot be hired and needs no bin.
        if (!hired) {
            continue;
        }
        const std::string path = worker->GetGameObject().Path();
        if (bins.empty()) {
            problems.push_back({file, path, "WorkerBot",
                                "a worker and no recycle bin the MartManager lists (in "
                                "recyleBinWorkPlaces): what no shelf takes would stay in its "
                                "hands for good"});
            continue;
        }
        // One bin whose zones are all among the worker's is enough, since it must show by the time
        // the worker does. For a worker needing {Z1, Z2, Z3}, a bin needing {Z1, Z2} passes and
        // one needing {Z1, Z4} does not. std::includes relies on both sets being sorted alike.
        const bool binShowsFirst = std::any_of(bins.begin(), bins.end(), [&](const auto& bin) {
            return std::includes(hired->begin(), hired->end(), bin.second.begin(),
                                 bin.second.end());
        });
        if (!binShowsFirst) {
            // Only the first reachable bin is named, as an example. The difference, {Z4} in the
            // case above, cannot be empty because the subset test has just failed.
            const auto& [firstBin, binNeeds] = bins.front();
            ZoneSet later;
            std::set_difference(binNeeds.begin(), binNeeds.end(), hired->begin(), hired->end(),
                                std::inserter(later, later.end()));
            problems.push_back({file, path, "WorkerBot",
                                "the worker can be hired before any recycle bin shows: " +
                                    BinPath(*firstBin) + " also needs " + ZoneNames(later)});
        }
    }
    return problems;
}
