// Loading a desk's money pile from the save. Cashier bots pile bills up while the player is
// away, and nothing caps a pile, so a million bills is a save the game must start from. The
// pile draws its grid up to a set height and holds the rest as a count. Targets: 1,000,000
// bills load in under 100 ms and add under 5 MB of heap over an empty pile.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "data/DataIdentifier.h"
#include "data/DataManager.h"
#include "foundation/PoolObjects.h"
#include "goods/MoneyContainer.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// The goods fixture's desk money pile, as its scene file names it.
constexpr const char* PILE_ID = "50e5c71cc56640a5ac3890446876151b";

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// The goods fixture (a tray, a shelf, a desk's money pile) on a save whose pile holds `bills`.
class StoredPileScene {
public:
    explicit StoredPileScene(int bills) {
        engine::PlayerPrefs::Use(store.get());
        engine::PlayerPrefs::SetInt(std::string(ProductContainer::STACK_COUNT) + PILE_ID, bills);
        engine::PlayerPrefs::SetInt(std::string(MoneyContainer::GENERATE_FIRST_MONEY) + PILE_ID, 1);
        engine::GameObject* kit = world.CreateGameObject("Kit");
        world.DontDestroyOnLoad(*kit);
        kit->AddComponent<NimloExtension::Common::PoolObjects>();
        kit->AddComponent<DataManager>();
        world.Scenes().SetSource(&library);
    }
    ~StoredPileScene() { engine::PlayerPrefs::Use(nullptr); }

    // Until the piles have run their first frame: the goods are made then.
    bool Load() {
        auto operation = world.Scenes().LoadSceneAsync("Fixture Goods");
        for (int frame = 0; operation && frame < 30 && !operation->IsDone(); ++frame) {
            world.Frame(FRAME);
        }
        world.Frame(FRAME);
        return operation && operation->IsDone();
    }

    int Count() {
        engine::GameObject* pile = world.FindByPath("Desk Money");
        const auto* money = pile ? pile->GetComponent<MoneyContainer>() : nullptr;
        return money ? money->ProductCount() : -1;
    }

private:
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::World world{engine::WorldSettings{.sceneLoadFrames = 1}};
    engine::ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world};
};

void BM_MoneyPileLoad(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    double heapAdded = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<StoredPileScene>(bills);
        const std::size_t heapBefore = HeapInUse();
        state.ResumeTiming();
        const bool loaded = scene->Load();
        state.PauseTiming();
        heapAdded = static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
        if (!loaded || scene->Count() != bills) {
            state.SkipWithError("the pile did not load its stored count");
        }
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["heap_added_mb"] = heapAdded / (1024.0 * 1024.0);
}
BENCHMARK(BM_MoneyPileLoad)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
