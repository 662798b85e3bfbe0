#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bots/CustomerManager.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/LoadingGUI.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/GameWindow.h"
#include "platform/render/UiRenderer.h"
#include "support/AllocationCounter.h"
#include "support/FinishedMart.h"
#include "support/FreshProcess.h"
#include "support/GlxGears.h"

using namespace engine;

// The finished first mart (every zone bought, all staff hired, six customers at once, a player
// working the tills) measured frame by frame: the logic and navigation of a headless frame, the
// heap allocations of each frame, whole windowed frames, an hour's memory and the start-up.
namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr double FRAME_SECONDS = 1.0 / FRAMES_PER_SECOND;
// A game minute: long enough for several customers to come, shop, queue and pay.
constexpr int MEASURED_FRAMES = 60 * FRAMES_PER_SECOND;
constexpr int WINDOWED_FRAMES = 10 * FRAMES_PER_SECOND;
// How long a windowed run may go on, in mart frames measured, for ads that hide the mart.
constexpr int MAX_FRAMES_PER_MART_FRAME = 6;
constexpr int HOUR_FRAMES = 60 * 60 * FRAMES_PER_SECOND;
constexpr int STARTS = 10;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    return samples[index];
}

double Mean(const std::vector<double>& samples) {
    return samples.empty() ? 0.0
                           : std::accumulate(samples.begin(), samples.end(), 0.0) /
                                 static_cast<double>(samples.size());
}

double Megabytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// Resident now, from /proc/self/statm (pages).
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0.0;
    double resident = 0.0;
    statm >> pages >> resident;
    return Megabytes(resident * static_cast<double>(sysconf(_SC_PAGESIZE)));
}

// What the measured stretch of frames looked like, so a number is read with its state: how
// full the mart was and whether the loop of sales kept turning.
class MartTally {
public:
    explicit MartTally(bench::FinishedMart& mart)
        : mart(mart),
          earnedAtStart(DataManager::Ins()->TotalCoinEarned()),
          logLinesAtStart(mart.LogLines()) {}

    void Count() {
        const CustomerManager& customers = mart.Customers();
        customerFrames += customers.NumOfCustomer();
        framesAtCap += customers.NumOfCustomer() >= customers.MaxCustomer() ? 1 : 0;
        ++frames;
    }

    template <class Sink>
    void Report(Sink&& report) const {
        const double counted = std::max<std::int64_t>(frames, 1);
        const double minutes = static_cast<double>(frames) / (60.0 * FRAMES_PER_SECOND);
        report("customer_cap", mart.Customers().MaxCustomer());
        report("customers", static_cast<double>(customerFrames) / counted);
        report("at_cap", static_cast<double>(framesAtCap) / counted);
        report("coins/min",
               minutes > 0 ? (DataManager::Ins()->TotalCoinEarned() - earnedAtStart) / minutes : 0);
        report("objects", static_cast<double>(mart.GetWorld().ObjectCount()));
        report("staff", mart.Staff());
        report("fill_s", mart.FillSeconds());
        report("log_lines/min",
               minutes > 0 ? static_cast<double>(mart.LogLines() - logLinesAtStart) / minutes : 0);
    }

    void Report(benchmark::State& state) const {
        Report([&](const char* name, double value) { state.counters[name] = value; });
    }

private:
    bench::FinishedMart& mart;
    double earnedAtStart;
    std::int64_t logLinesAtStart;
    std::int64_t frames = 0;
    std::int64_t customerFrames = 0;
    std::int64_t framesAtCap = 0;
};

// One headless frame of the finished mart: behaviours, physics, navigation, tweens and the
// save's frame commit, without a window, with every worker and cashier at work. Target: 50 us,
// a real-time factor of 300.
void BM_MartFrame(benchmark::State& state) {
    bench::FinishedMart mart("frame");
    if (!mart.Fill()) {
        state.SkipWithError(mart.Problem().c_str());
        return;
    }
    MartTally tally(mart);
    std::vector<double> micros;
    micros.reserve(MEASURED_FRAMES);
    for (auto _ : state) {
        mart.BeforeFrame();
        const Clock::time_point start = Clock::now();
        mart.Frame();
        const double took = Seconds(start);
        state.SetIterationTime(took);
        micros.push_back(took * 1e6);
        tally.Count();
    }
    const double mean = Mean(micros);
    state.counters["mean_us"] = mean;
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p95_us"] = Percentile(micros, 0.95);
    state.counters["max_us"] = Percentile(micros, 1.0);
    state.counters["realtime_x"] = mean > 0 ? FRAME_SECONDS * 1e6 / mean : 0;
    tally.Report(state);
}
BENCHMARK(BM_MartFrame)
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Where in the frame the allocations fall: a probe at the end of each phase (it runs after
// the engine's own systems of that phase) reads the program's allocation count.
class PhaseProbes {
public:
    static constexpr std::array<SystemPhase, 7> PHASES = {
        SystemPhase::EarlyUpdate, SystemPhase::FixedStep,  SystemPhase::PreUpdate,
        SystemPhase::Update,      SystemPhase::LateUpdate, SystemPhase::Render,
        SystemPhase::EndOfFrame};
    // What runs up to each probe since the one before.
    static constexpr std::array<const char*, 7> NAMES = {
        "allocs_early", "allocs_physics", "allocs_pointer_nav", "allocs_update",
        "allocs_late",  "allocs_destroy", "allocs_end_of_frame"};

    PhaseProbes(World& world, const bench::AllocationCounter& counter)
        : world(world), counter(counter) {
        for (std::size_t i = 0; i < PHASES.size(); ++i) {
            ids[i] = world.AddSystem(PHASES[i], [this, i] { marks[i] = this->counter.Count(); });
        }
    }
    ~PhaseProbes() {
        for (World::SystemId id : ids) {
            world.RemoveSystem(id);
        }
    }
    PhaseProbes(const PhaseProbes&) = delete;
    PhaseProbes& operator=(const PhaseProbes&) = delete;

    void StartFrame() {
        start = counter.Count();
        marks.fill(NOT_REACHED);
    }
    // A frame without a physics step leaves that probe unread: its share is nothing.
    void EndFrame() {
        std::uint64_t previous = start;
        for (std::size_t i = 0; i < PHASES.size(); ++i) {
            if (marks[i] != NOT_REACHED) {
                totals[i] += marks[i] - previous;
                previous = marks[i];
            }
        }
    }
    void Report(benchmark::State& state, int frames) const {
        for (std::size_t i = 0; i < PHASES.size(); ++i) {
            state.counters[NAMES[i]] = static_cast<double>(totals[i]) / frames;
        }
    }

private:
    static constexpr std::uint64_t NOT_REACHED = UINT64_MAX;

    World& world;
    const bench::AllocationCounter& counter;
    std::array<World::SystemId, 7> ids{};
    std::array<std::uint64_t, 7> marks{};
    std::array<std::uint64_t, 7> totals{};
    std::uint64_t start = 0;
};

// Heap allocations of each frame of the finished mart, the player's moves between frames not
// counted, with the customers the mart holds (`crowd` of them at the start when more than its
// cap). Target: a median of 0; only frames that spawn or start something allocate.
void MeasureFrameAllocations(benchmark::State& state, int crowd) {
    bench::FinishedMart mart("allocations");
    if (!mart.Fill() || !mart.Crowd(crowd)) {
        state.SkipWithError(mart.Problem().c_str());
        return;
    }
    MartTally tally(mart);
    const bench::AllocationCounter counter;
    PhaseProbes probes(mart.GetWorld(), counter);
    std::vector<double> perFrame;
    perFrame.reserve(MEASURED_FRAMES);
    for (auto _ : state) {
        mart.BeforeFrame();
        probes.StartFrame();
        const std::uint64_t before = counter.Count();
        mart.Frame();
        perFrame.push_back(static_cast<double>(counter.Count() - before));
        probes.EndFrame();
        tally.Count();
    }
    state.counters["allocs_median"] = Percentile(perFrame, 0.50);
    state.counters["allocs_mean"] = Mean(perFrame);
    state.counters["allocs_max"] = Percentile(perFrame, 1.0);
    state.counters["frames"] = static_cast<double>(perFrame.size());
    state.counters["frames_allocating"] = static_cast<double>(
        std::count_if(perFrame.begin(), perFrame.end(), [](double n) { return n > 0; }));
    probes.Report(state, static_cast<int>(perFrame.size()));
    tally.Report(state);
}

void BM_MartFrameAllocations(benchmark::State& state) {
    MeasureFrameAllocations(state, 0);
}
BENCHMARK(BM_MartFrameAllocations)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

// Fifty customers brought in at once, far beyond the cap: the per-customer allocations show.
// Served customers leave and are not replaced, so `customers` reads the average over the minute.
void BM_MartFrameAllocationsCrowded(benchmark::State& state) {
    MeasureFrameAllocations(state, 50);
}
BENCHMARK(BM_MartFrameAllocationsCrowded)
    ->Iterations(MEASURED_FRAMES)
    ->Unit(benchmark::kMicrosecond);

// The draw calls ImGui issued for the frame just rendered: one per command of its lists.
int InterfaceDrawCalls() {
    const ImDrawData* data = ImGui::GetDrawData();
    int calls = 0;
    for (int list = 0; data && list < data->CmdListsCount; ++list) {
        calls += data->CmdLists[list]->CmdBuffer.Size;
    }
    return calls;
}

// The last measured frame as a picture, to look at what was measured: to the file that
// CORNERMART_BENCH_SHOT names, when it is set.
void WriteShot(const GameWindow& window) {
    const char* path = std::getenv("CORNERMART_BENCH_SHOT");
    std::string error;
    if (path && *path && !window.ReadFrame().WritePng(path, error)) {
        bench::FreshProcess::ReportError(error);
    }
}

// In a fresh copy of the program (see BM_MartWindowed): the game's frame loop with the
// window at the given size, events, frame, 3-D pass, interface, swap, waited on with glFinish
// so that the time is the whole frame's.
void MartWindowedInCopy(benchmark::State& state, int width, int height) {
    using bench::FreshProcess;
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
    if (!window) {
        FreshProcess::ReportError("no window to render in (" + error +
                                  "); run under xvfb-run -a -s '-screen 0 1440x1440x24'");
        return;
    }
    bench::FinishedMart mart("windowed");
    if (!mart.Fill()) {
        FreshProcess::ReportError(mart.Problem());
        return;
    }
    World& world = mart.GetWorld();
    RenderStats stats;
    const World::SystemId render =
        world.AddSystem(SystemPhase::Render, [&] { stats = window->Render(world); });
    std::vector<double> millis;
    std::vector<double> coveredMillis;
    std::vector<double> sceneCalls;
    std::vector<double> interfaceCalls;
    std::size_t instances = 0;
    MartTally tally(mart);
    for (auto _ : state) {
        // The scripted player watches rewarded ads, whose full-screen panel hides the mart:
        // those frames are timed apart, and the run goes on until it has the mart's frames.
        for (int frame = 0; frame < WINDOWED_FRAMES * MAX_FRAMES_PER_MART_FRAME &&
                            millis.size() < static_cast<std::size_t>(WINDOWED_FRAMES);
             ++frame) {
            mart.BeforeFrame();
            const Clock::time_point start = Clock::now();
            window->PollEvents(world);
            mart.Frame();
            const bool covered = UiRenderer::HidesWorld(world);
            if (!covered && millis.size() + 1 == static_cast<std::size_t>(WINDOWED_FRAMES)) {
                WriteShot(*window);
            }
            window->Present();
            glFinish();
            (covered ? coveredMillis : millis).push_back(Seconds(start) * 1000.0);
            if (!covered) {
                sceneCalls.push_back(stats.drawCalls);
                interfaceCalls.push_back(InterfaceDrawCalls());
                instances = std::max(instances, stats.instances);
            }
            tally.Count();
        }
    }
    world.RemoveSystem(render);
    std::vector<double> calls(sceneCalls.size());
    std::transform(sceneCalls.begin(), sceneCalls.end(), interfaceCalls.begin(), calls.begin(),
                   [](double scene, double ui) { return scene + ui; });
    FreshProcess::Report("p50_ms", Percentile(millis, 0.50));
    FreshProcess::Report("p95_ms", Percentile(millis, 0.95));
    FreshProcess::Report("mean_ms", Mean(millis));
    FreshProcess::Report("draw_calls", Percentile(calls, 0.50));
    FreshProcess::Report("draw_calls_max", Percentile(calls, 1.0));
    FreshProcess::Report("scene_draw_calls", Percentile(sceneCalls, 0.50));
    FreshProcess::Report("ui_draw_calls", Percentile(interfaceCalls, 0.50));
    FreshProcess::Report("instances_max", static_cast<double>(instances));
    FreshProcess::Report("ad_frames", static_cast<double>(coveredMillis.size()));
    FreshProcess::Report("ad_p50_ms", Percentile(coveredMillis, 0.50));
    FreshProcess::Report("width", window->DrawableSize().x);
    FreshProcess::Report("height", window->DrawableSize().y);
    tally.Report([](const char* name, double value) { FreshProcess::Report(name, value); });
    FreshProcess::ReportLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// In a fresh copy of the program: an hour of game time of the finished mart, headless, with
// the resident memory read when the mart is full and at the end.
void MartHourInCopy(benchmark::State& state) {
    using bench::FreshProcess;
    const double residentAtStart = ResidentMegabytes();
    bench::FinishedMart mart("hour");
    if (!mart.Fill()) {
        FreshProcess::ReportError(mart.Problem());
        return;
    }
    MartTally tally(mart);
    const double residentFull = ResidentMegabytes();
    const std::size_t objectsFull = mart.GetWorld().ObjectCount();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        for (int frame = 0; frame < HOUR_FRAMES; ++frame) {
            mart.BeforeFrame();
            mart.Frame();
            tally.Count();
        }
    }
    FreshProcess::Report("run_s", Seconds(start));
    FreshProcess::Report("rss_start_mb", residentAtStart);
    FreshProcess::Report("rss_full_mb", residentFull);
    FreshProcess::Report("rss_end_mb", ResidentMegabytes());
    FreshProcess::Report("objects_full", static_cast<double>(objectsFull));
    tally.Report([](const char* name, double value) { FreshProcess::Report(name, value); });
}

// Frames until `done` holds, at most `limit`; their number, or -1 when it never held.
template <class Done>
int StepUntil(GameApp& game, Done done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) {
            return frame;
        }
        game.Step();
    }
    return done() ? limit : -1;
}

bool MartShows(GameApp& game, int map) {
    const engine::NavMeshWorld* navigation = engine::NavMeshWorld::Find(game.GetWorld());
    return engine::SceneManager::GetActiveScene().name == "Map " + std::to_string(map) &&
           navigation && navigation->HasMesh() &&
           game.GetWorld().FindObjectsOfType<LoadingGUI>().empty();
}

// In a fresh copy of the program, headless on a fresh save: every mart loaded in turn behind
// the loading screen, then the first again. A load's work is the time of its frames, from the
// call until the loading screen is gone, beyond what as many frames of the mart cost once it
// is up: the fixed wait of 1.5 s is frames of the game going on.
void MapLoadsInCopy(benchmark::State& state) {
    using bench::FreshProcess;
    constexpr int LOAD_FRAMES = 20 * FRAMES_PER_SECOND;
    constexpr int IDLE_FRAMES = 2 * FRAMES_PER_SECOND;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("cornermart-bench-maps-" + std::to_string(getpid()));
    LaunchOptions options;
    options.headless = true;
    options.saveDir = folder.string();
    options.contentDir = std::string(CORNERMART_SOURCE_DIR) + "/content";
    options.seedGiven = true;
    GameApp game(options);
    game.Boot();
    if (StepUntil(
            game, [&] { return MartShows(game, 0); }, LOAD_FRAMES) < 0) {
        FreshProcess::ReportError("the first mart never showed");
        return;
    }
    std::vector<int> visits;
    for (int map = 1; map < DataManager::Ins()->MapCount(); ++map) {
        visits.push_back(map);
    }
    visits.push_back(0);
    double worst = 0.0;
    for (auto _ : state) {
        for (int map : visits) {
            const Clock::time_point start = Clock::now();
            GameManager::Ins()->LoadMap(map);
            const int frames = StepUntil(
                game, [&] { return MartShows(game, map); }, LOAD_FRAMES);
            const double took = Seconds(start);
            if (frames < 0) {
                FreshProcess::ReportError("map " + std::to_string(map) + " never showed");
                return;
            }
            const Clock::time_point idle = Clock::now();
            game.Step(IDLE_FRAMES);
            const double frameCost = Seconds(idle) / IDLE_FRAMES;
            const double workMs = std::max(0.0, took - frames * frameCost) * 1000.0;
            FreshProcess::Report("load_ms_map" + std::to_string(map), workMs);
            worst = std::max(worst, workMs);
        }
    }
    FreshProcess::Report("load_ms_max", worst);
    FreshProcess::Report("maps", static_cast<double>(visits.size()));
    game.Shutdown();
    std::filesystem::remove_all(folder);
}

// The copies' benchmarks exist only in copies, so that a normal run does not list them.
const bool copyBenchmarksRegistered =
    bench::FreshProcess::IsCopy() &&
    benchmark::RegisterBenchmark("MartWindowedInCopy", MartWindowedInCopy, 720, 1280)
        ->Iterations(1) &&
    benchmark::RegisterBenchmark("MartWindowedPhoneInCopy", MartWindowedInCopy, 540, 960)
        ->Iterations(1) &&
    benchmark::RegisterBenchmark("MartHourInCopy", MartHourInCopy)->Iterations(1) &&
    benchmark::RegisterBenchmark("MapLoadsInCopy", MapLoadsInCopy)->Iterations(1);

// Runs `copyBenchmark` in a fresh copy and shows what it reported, with the copy's peak
// resident memory; the time shown is the copy's `timeKey` figure.
void ShowCopy(benchmark::State& state, const char* copyBenchmark, const char* timeKey,
              double timeUnitSeconds) {
    bench::FreshProcess::Result result;
    for (auto _ : state) {
        result = bench::FreshProcess::Run(copyBenchmark);
        const auto time = result.values.find(timeKey);
        state.SetIterationTime(time == result.values.end() ? 0.0 : time->second * timeUnitSeconds);
    }
    if (!result.error.empty()) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    for (const auto& [name, value] : result.values) {
        state.counters[name] = value;
    }
    state.counters["peak_rss_mb"] = result.peakResidentMegabytes;
    state.SetLabel(result.label);
}

// Whole windowed frames under Mesa's llvmpipe (Xvfb), the slowest place the game runs; the
// time shown is the mean frame of the mart, frames under a full-screen ad counted apart
// (ad_frames, ad_p50_ms). Targets: p50 16.7 ms, 60 draw calls, 200 MB resident.
void BM_MartWindowed(benchmark::State& state) {
    ShowCopy(state, "MartWindowedInCopy", "mean_ms", 1e-3);
}
BENCHMARK(BM_MartWindowed)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The windowed frame at the game's own 540 x 960 against glxgears at that size, one after the
// other in one run so that both meet the same machine: glxgears is about the least a frame of
// such a window can cost under this driver (a clear, a few thousand triangles, the swap). The
// time shown is the game's p50 frame; glxgears gives only its mean frame over each 5 seconds,
// and the median of three of those stands for its p50. Target: ratio at most 2.5.
void BM_MartWindowedAgainstGlxgears(benchmark::State& state) {
    constexpr int GEARS_REPORTS = 3;
    const bench::GlxGears::Result gears = bench::GlxGears::Measure(540, 960, GEARS_REPORTS);
    if (!gears.error.empty()) {
        state.SkipWithError(gears.error.c_str());
        return;
    }
    ShowCopy(state, "MartWindowedPhoneInCopy", "p50_ms", 1e-3);
    const auto game = state.counters.find("p50_ms");
    if (game == state.counters.end()) {
        return;
    }
    const double gearsMs = Percentile(gears.frameMilliseconds, 0.50);
    state.counters["glxgears_p50_ms"] = gearsMs;
    state.counters["ratio"] = gearsMs > 0 ? game->second / gearsMs : 0;
}
BENCHMARK(BM_MartWindowedAgainstGlxgears)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An hour of the finished mart headless, in a copy whose peak resident memory is its own;
// the time shown is the whole hour's run. Target: 64 MB.
void BM_MartHour(benchmark::State& state) {
    ShowCopy(state, "MartHourInCopy", "run_s", 1.0);
}
BENCHMARK(BM_MartHour)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Every mart loaded behind the loading screen, and the first again, in a copy whose peak
// resident memory is that of a run that visited them all; the time shown is the dearest
// load's work beyond the frames of the fixed wait. Targets: 200 ms a map, 64 MB.
void BM_MapLoads(benchmark::State& state) {
    ShowCopy(state, "MapLoadsInCopy", "load_ms_max", 1e-3);
}
BENCHMARK(BM_MapLoads)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first frame of the finished mart with its navigation baked: the game
// made, booted on the save, frames through the splash until the map is up. Target: 500 ms.
void BM_MartStartup(benchmark::State& state) {
    std::vector<double> millis;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        bench::FinishedMart mart("startup");
        const Clock::time_point start = Clock::now();
        const bool booted = mart.Boot();
        const double took = Seconds(start);
        if (!booted) {
            state.SkipWithError(mart.Problem().c_str());
            return;
        }
        state.SetIterationTime(took);
        millis.push_back(took * 1000.0);
        frames = mart.GetWorld().Clock().frameCount;
    }
    state.counters["mean_ms"] = Mean(millis);
    state.counters["max_ms"] = Percentile(millis, 1.0);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MartStartup)->Iterations(STARTS)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
