/*
 * Prepares a mart with its buy zones bought and its shelf piles full, and drives it for the
 * benchmarks. A throwaway boot on an empty save collects the identifiers of zones and piles, the
 * constructor writes a new save from them, and Boot starts the game on that save. Fill then checks
 * that the game took the save over and lets an Autoplay play until the customers reach their cap;
 * Crowd can add more after that. A step that fails records its reason through Fail and returns
 * false, and a recorded reason keeps Boot from starting a game.
 */
#include "support/FinishedMart.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "bots/CashierBot.h"
#include "bots/CustomerManager.h"
#include "bots/WorkerBot.h"
#include "data/DataIdentifier.h"
#include "data/PrefsKeys.h"
#include "flow/LoadingGUI.h"
#include "goods/FixedPositionProductContainer.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "progression/BuyZone.h"
#include "stations/StoreShelf.h"

namespace bench {

namespace {

constexpr const char* MAP = "Map 0";
constexpr int MAP_INDEX = 0;
// Shared by the whole process and never set back to zero; each mart remembers the value at its
// construction and reports the difference.
std::atomic<std::int64_t> logLines{0};

// Counts the game's log; the informational lines (a customer queues, a zone opens) would
// bury the benchmark's own output, so only warnings and errors are shown.
void CountLog(engine::LogLevel level, std::string_view line) {
    logLines.fetch_add(1, std::memory_order_relaxed);
    if (level != engine::LogLevel::Info) {
        // The precision bounds the print, since a string_view need not end in a null character.
        std::fprintf(stderr, "game: %.*s\n", static_cast<int>(line.size()), line.data());
    }
}

// What the save must name: the buy zones and the shelves' piles with the goods each holds.
struct MartIds {
    std::vector<std::string> zones;
    std::vector<std::pair<std::string, int>> piles;
};

// Seed and start time are fixed here, so boots with the same seed begin under the same conditions.
// The survey leaves the seed at its default.
LaunchOptions Options(const std::filesystem::path& folder,
                      std::uint64_t seed = FinishedMart::DEFAULT_SEED) {
    LaunchOptions options;
    options.headless = true;
    options.saveDir = folder.string();
    options.contentDir = std::string(CORNERMART_SOURCE_DIR) + "/content";
    options.seed = seed;
    options.seedGiven = true;
    options.startTime = engine::DateTime(2026, 3, 2, 10, 0, 0);
    return options;
}

// The scene's name alone is not enough: the navigation mesh must be there too before the map
// counts as up.
bool MapReady(GameApp& game) {
    const engine::NavMeshWorld* navigation = engine::NavMeshWorld::Find(game.GetWorld());
    return engine::SceneManager::GetActiveScene().name == MAP && navigation &&
           navigation->HasMesh();
}

bool Covered(const engine::World& world) {
    return !world.FindObjectsOfType<LoadingGUI>().empty();
}

std::string IdOf(SavableObject& object) {
    DataIdentifier* identity = object.Identifier();
    return identity ? identity->UniqueID() : std::string();
}

// One boot on an empty save: the zones and shelves exist then, locked or not.
std::optional<MartIds> Survey(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    GameApp game(Options(folder));
    game.Boot();
    for (int frame = 0; frame < FinishedMart::BOOT_FRAMES && !MapReady(game); ++frame) {
        game.Step();
    }
    // Stays empty if the frames ran out before the map was up, which the constructor reports as a
    // failure.
    std::optional<MartIds> ids;
    if (MapReady(game)) {
        ids.emplace();
        for (BuyZone* zone : game.GetWorld().FindObjectsOfType<BuyZone>(true)) {
            ids->zones.push_back(IdOf(*zone));
        }
        for (StoreShelf* shelf : game.GetWorld().FindObjectsOfType<StoreShelf>(true)) {
            // Only a container with fixed positions has a slot count to fill up to; shelves with
            // another kind get no entry in the save.
            if (auto* pile = dynamic_cast<FixedPositionProductContainer*>(shelf->Container())) {
                ids->piles.emplace_back(IdOf(*pile), pile->SlotCount());
            }
        }
    }
    // The game shuts down before its save folder is deleted. The identifiers are copied strings,
    // so they outlive it.
    game.Shutdown();
    std::filesystem::remove_all(folder);
    return ids;
}

// The survey runs once per process, in the folder of the first call; later calls ignore their
// argument. A failed survey is kept as well, so later marts fail the same way.
const std::optional<MartIds>& Ids(const std::filesystem::path& scratch) {
    static const std::optional<MartIds> ids = Survey(scratch);
    return ids;
}

// Each key is a prefix followed by the object's identifier. A pile with 12 slots gets a stack
// count of 12, and a zone gets the bought flag with nothing left to pay.
void WriteSave(const std::filesystem::path& folder, const MartIds& ids) {
    auto save = engine::PreferenceStore::Open(folder);
    for (const std::string& zone : ids.zones) {
        save->SetInt(BuyZone::IS_ULOCK_BUY_ZONE + zone, 1);
        save->SetInt(BuyZone::BUY_ZONE_REMAINNING_PRICE_COUNT + zone, 0);
    }
    for (const auto& [pile, goods] : ids.piles) {
        save->SetInt(ProductContainer::STACK_COUNT + pile, goods);
    }
    // The customer cap follows from the coins spent on the map; Fill later compares the game's cap
    // with the one this amount gives.
    save->SetInt(PrefsKeys::MAP_COIN_USED + std::to_string(MAP_INDEX),
                 FinishedMart::SPENT_FOR_SIX_CUSTOMERS);
    save->Close();
}

}  // namespace

FinishedMart::FinishedMart(std::string_view label, std::uint64_t seed)
    : seed(seed),
      folder(std::filesystem::temp_directory_path() /
             ("cornermart-bench-" + std::string(label) + "-" + std::to_string(getpid()))) {
    // The sink and the starting count come before the survey, so a mart that triggers the survey
    // includes its log lines in LogLines.
    engine::Debug::SetSink(CountLog);
    logLinesAtStart = logLines.load(std::memory_order_relaxed);
    const std::optional<MartIds>& ids = Ids(folder.string() + "-survey");
    std::filesystem::remove_all(folder);
    if (!ids) {
        Fail("the survey boot never showed " + std::string(MAP));
        return;
    }
    WriteSave(folder, *ids);
}

// The player was built on the game's world, so it goes first; the folder goes last, once the game
// that saves into it is gone.
FinishedMart::~FinishedMart() {
    player.reset();
    if (game) {
        game->Shutdown();
        game.reset();
    }
    engine::Debug::ResetSink();
    std::filesystem::remove_all(folder);
}

bool FinishedMart::Boot() {
    if (!problem.empty()) {
        return false;
    }
    game = std::make_unique<GameApp>(Options(folder, seed));
    game->Boot();
    for (int frame = 0; frame < BOOT_FRAMES && !MapReady(*game); ++frame) {
        game->Step();
    }
    if (!MapReady(*game)) {
        return Fail(std::string(MAP) + " with its navigation was not up after " +
                    std::to_string(BOOT_FRAMES) + " frames");
    }
    const std::vector<CustomerManager*> managers = GetWorld().FindObjectsOfType<CustomerManager>();
    if (managers.empty()) {
        return Fail(std::string(MAP) + " has no customer manager");
    }
    // The world owns the manager. A non-null pointer also tells Fill that the boot is done.
    customers = managers.front();
    return true;
}

bool FinishedMart::Fill() {
    if (!customers && !Boot()) {
        return false;
    }
    // The loading screen takes the touches while it covers the mart, so the player starts once
    // it has gone.
    for (int frame = 0; frame < BOOT_FRAMES && Covered(GetWorld()); ++frame) {
        Frame();
    }
    if (Covered(GetWorld())) {
        return Fail("the loading screen still covered " + std::string(MAP) + " after " +
                    std::to_string(BOOT_FRAMES) + " frames");
    }
    const std::vector<BuyZone*> zones = GetWorld().FindObjectsOfType<BuyZone>(true);
    const auto bought = std::count_if(zones.begin(), zones.end(),
                                      [](const BuyZone* zone) { return zone->IsBought(); });
    // The test for an empty list is needed because 0 of 0 zones bought would otherwise pass.
    if (zones.empty() || bought < static_cast<std::ptrdiff_t>(zones.size())) {
        return Fail(std::to_string(bought) + " of " + std::to_string(zones.size()) +
                    " buy zones bought: the save was not read as written");
    }
    if (Staff() == 0) {
        return Fail("no worker or cashier at work with every zone bought: the mart hires none");
    }
    const int cap = CustomerManager::GetMaxCustomerByUsedCoin(SPENT_FOR_SIX_CUSTOMERS);
    if (customers->MaxCustomer() != cap) {
        return Fail("a customer cap of " + std::to_string(customers->MaxCustomer()) +
                    " where the money spent allows " + std::to_string(cap));
    }
    // The finished mart opens the next one, and the benchmarks measure this mart.
    LaunchOptions playing;
    playing.stay = true;
    player = std::make_unique<Autoplay>(GetWorld(), playing, game->AdNetwork());
    // The cap is tested before each frame, so on success fillFrames holds the frames played to
    // reach it, 0 if it was already met.
    for (fillFrames = 0; fillFrames < FILL_FRAMES; ++fillFrames) {
        if (customers->NumOfCustomer() >= cap) {
            return true;
        }
        BeforeFrame();
        Frame();
    }
    return Fail("the customers never reached their cap of " +
                std::to_string(customers->MaxCustomer()) + " (" +
                std::to_string(customers->NumOfCustomer()) + " in the mart)");
}

int FinishedMart::Staff() const {
    engine::World& world = game->GetWorld();
    return static_cast<int>(world.FindObjectsOfType<WorkerBot>().size() +
                            world.FindObjectsOfType<CashierBot>().size());
}

// The total is a target, not a number to add: with 6 customers in the mart, a total of 40 spawns
// 34, and a total of 6 or less spawns none. Needs a successful Boot, which sets the manager.
bool FinishedMart::Crowd(int total) {
    const engine::Transform* entrance = customers->CustomerHomePosition();
    if (!entrance) {
        return Fail("the customer manager has no home position to bring a crowd in at");
    }
    std::vector<StoreShelf*> open;
    for (const auto& [productID, state] : customers->ShelfStates()) {
        StoreShelf* shelf = state.Store.Get();
        if (shelf && shelf->GetGameObject().ActiveInHierarchy()) {
            open.push_back(shelf);
        }
    }
    while (customers->NumOfCustomer() < total) {
        // The loop moves on only as NumOfCustomer rises with each spawn; a failed spawn ends it at
        // once.
        if (!customers->SpawnCustomer(entrance->Position(), customers->GetNewOrders(open))) {
            return Fail("customer " + std::to_string(customers->NumOfCustomer() + 1) + " of " +
                        std::to_string(total) + " could not be made");
        }
    }
    return true;
}

// The player exists only once Fill has passed its checks, so this must not be called earlier.
void FinishedMart::BeforeFrame() {
    player->BeforeFrame();
}

std::int64_t FinishedMart::LogLines() const {
    return logLines.load(std::memory_order_relaxed) - logLinesAtStart;
}

// Returns false so that a caller can record the reason and leave in one statement. A later reason
// replaces an earlier one.
bool FinishedMart::Fail(std::string reason) {
    problem = std::move(reason);
    return false;
}

}  // namespace bench
