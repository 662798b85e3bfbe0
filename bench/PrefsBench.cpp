// The preference store's costs on the main thread: a read and a write of the mirror, and the
// end of a frame, which only hands its values to the save worker, beside raw SQLite running
// the transaction the worker runs. Targets: Get/Set <= 0.5 us; the handover p50 <= 20 us and
// p99.9 <= 100 us, below a raw commit; no frame at 60 Hz over 500 us, on the disk or in memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsDatabase.h"

namespace {

using engine::PreferenceStore;
using engine::PrefsDatabase;

// A save of realistic size around the keys being measured.
constexpr int SAVE_KEYS = 300;
constexpr int FRAMES_PER_SECOND = 60;

class BenchFolder {
public:
    explicit BenchFolder(const std::string& parent = "/tmp") {
        std::string pattern = parent + "/cornermart-prefs-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

std::vector<std::string> KeyNames(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("SAVED_KEY_" + std::to_string(i));
    }
    return keys;
}

std::unique_ptr<PreferenceStore> OpenFilledStore(const BenchFolder& folder,
                                                 const std::vector<std::string>& keys) {
    auto store = PreferenceStore::Open(folder.path);
    for (const std::string& key : keys) {
        store->SetInt(key, 1);
    }
    store->Sync();
    return store;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Medians and tails matter for frame hitches more than the mean does.
void ReportPercentiles(benchmark::State& state, std::vector<double> microseconds) {
    if (microseconds.empty()) {
        return;
    }
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [&](double fraction) {
        return microseconds[static_cast<std::size_t>(fraction * (microseconds.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = microseconds.back();
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilledStore(folder, KeyNames(SAVE_KEYS));
    int coin = 0;
    for (auto _ : state) {
        store->SetInt("COIN", ++coin);
    }
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilledStore(folder, KeyNames(SAVE_KEYS));
    store->SetInt("COIN", 250);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("COIN", 0));
    }
}
BENCHMARK(BM_PrefsGetInt);

// One frame's handover of `range(0)` changed keys. The worker's commit and the once-a-second
// sync are waited for outside the timed part (as 16 ms of a real frame would let them run);
// BM_PrefsSync measures what the worker pays.
void BM_PrefsEndFrameCommit(benchmark::State& state) {
    const auto writes = static_cast<int>(state.range(0));
    BenchFolder folder;
    const std::vector<std::string> keys = KeyNames(SAVE_KEYS);
    auto store = OpenFilledStore(folder, keys);
    std::vector<double> microseconds;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < writes; ++i) {
            store->SetInt(keys[i], frame);
        }
        const Clock::time_point start = Clock::now();
        store->EndFrame(static_cast<double>(frame) / FRAMES_PER_SECOND);
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        microseconds.push_back(seconds * 1e6);
        store->AwaitCommits();
        if (frame % (FRAMES_PER_SECOND - 1) == 0) {
            store->Sync();
        }
    }
    ReportPercentiles(state, std::move(microseconds));
}
BENCHMARK(BM_PrefsEndFrameCommit)->Arg(1)->Arg(20)->UseManualTime();

// The same transaction straight on SQLite: same file set-up, pragmas and table, one prepared
// INSERT OR REPLACE per key inside BEGIN IMMEDIATE ... COMMIT.
void BM_PrefsRawSqliteCommit(benchmark::State& state) {
    const auto writes = static_cast<int>(state.range(0));
    BenchFolder folder;
    const std::vector<std::string> keys = KeyNames(SAVE_KEYS);
    const std::string file = (folder.path / "raw.sqlite3").string();
    sqlite3* connection = nullptr;
    sqlite3_open_v2(file.c_str(), &connection,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(connection, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(connection, PrefsDatabase::CREATE_TABLE_SQL, nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(connection, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin,
                       nullptr);
    sqlite3_prepare_v3(connection, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    sqlite3_prepare_v3(connection, PrefsDatabase::UPSERT_SQL, -1, SQLITE_PREPARE_PERSISTENT,
                       &upsert, nullptr);
    const auto run = [](sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    };
    const auto writeKeys = [&](int count, int value) {
        run(begin);
        for (int i = 0; i < count; ++i) {
            sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 1);
            sqlite3_bind_int(upsert, 3, value);
            run(upsert);
        }
        run(commit);
    };
    writeKeys(SAVE_KEYS, 1);
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);

    std::vector<double> microseconds;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (frame % (FRAMES_PER_SECOND - 1) == 0) {
            sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        }
        const Clock::time_point start = Clock::now();
        writeKeys(writes, frame);
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        microseconds.push_back(seconds * 1e6);
    }
    ReportPercentiles(state, std::move(microseconds));
    for (sqlite3_stmt* statement : {begin, commit, upsert}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(connection);
}
BENCHMARK(BM_PrefsRawSqliteCommit)->Arg(1)->Arg(20)->UseManualTime();

// A game frame as it is stamped at 60 frames a second, the once-a-second sync asked for, the
// worker's commit waited for between frames: the tail shows whether any frame still pays for
// the worker's disk work.
void BM_PrefsEndFrameAt60Hz(benchmark::State& state) {
    const auto writes = static_cast<int>(state.range(0));
    BenchFolder folder;
    const std::vector<std::string> keys = KeyNames(SAVE_KEYS);
    auto store = OpenFilledStore(folder, keys);
    std::vector<double> microseconds;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < writes; ++i) {
            store->SetInt(keys[i], frame);
        }
        const Clock::time_point start = Clock::now();
        store->EndFrame(static_cast<double>(frame) / FRAMES_PER_SECOND);
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        microseconds.push_back(seconds * 1e6);
        store->AwaitCommits();
    }
    ReportPercentiles(state, std::move(microseconds));
}
BENCHMARK(BM_PrefsEndFrameAt60Hz)->Arg(20)->UseManualTime();

// Frames in real time, paced at 60 a second for a minute (a sync asked for every second), on
// the disk (range 0) and in memory (range 1, /dev/shm). A frame counts as waited when its
// EndFrame gave up the core of its own accord. On ext4 a plain buffered write of the WAL can
// wait for a journal commit that any process's fsync started; since the worker makes that
// write, the frames on the disk should wait no more often than those in memory.
void BM_PrefsEndFrameRealTime(benchmark::State& state) {
    BenchFolder folder(state.range(0) == 0 ? "/tmp" : "/dev/shm");
    const std::vector<std::string> keys = KeyNames(SAVE_KEYS);
    auto store = OpenFilledStore(folder, keys);
    std::vector<double> microseconds;
    int waited = 0;
    const Clock::time_point begun = Clock::now();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 20; ++i) {
            store->SetInt(keys[i], frame);
        }
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        const Clock::time_point start = Clock::now();
        store->EndFrame(SecondsSince(begun));
        const double seconds = SecondsSince(start);
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        waited += after.ru_nvcsw > before.ru_nvcsw;
        state.SetIterationTime(seconds);
        microseconds.push_back(seconds * 1e6);
        std::this_thread::sleep_until(
            begun + std::chrono::duration<double>(static_cast<double>(frame) / FRAMES_PER_SECOND));
    }
    state.counters["waited_frames"] = waited;
    state.counters["over_500us"] = static_cast<double>(std::count_if(
        microseconds.begin(), microseconds.end(), [](double us) { return us > 500; }));
    ReportPercentiles(state, std::move(microseconds));
}
BENCHMARK(BM_PrefsEndFrameRealTime)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60 * FRAMES_PER_SECOND)
    ->UseManualTime();

// The sync against power loss (a PASSIVE checkpoint on the save worker) after one second of
// 20-key frames, from asking for it until it has run: what the worker's thread pays.
void BM_PrefsSync(benchmark::State& state) {
    BenchFolder folder;
    const std::vector<std::string> keys = KeyNames(SAVE_KEYS);
    auto store = OpenFilledStore(folder, keys);
    std::vector<double> microseconds;
    int value = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < FRAMES_PER_SECOND; ++frame) {
            ++value;
            for (int i = 0; i < 20; ++i) {
                store->SetInt(keys[i], value);
            }
            store->CommitNow();
        }
        const Clock::time_point start = Clock::now();
        store->Sync();
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        microseconds.push_back(seconds * 1e6);
    }
    ReportPercentiles(state, std::move(microseconds));
}
BENCHMARK(BM_PrefsSync)->UseManualTime();

}  // namespace
