/*
 * Builds a world around a save, content, platform backends and an optional recording, then drives
 * it until something asks it to stop. Run either replays a recorded session or opens the save, the
 * window and the recording in that order, boots, and hands the frames to the console, the scripted
 * player or the plain loop. A content reload goes through Boot again with a new world, while the
 * save, its lock and the window stay. The engine's static entry points are given raw pointers to
 * objects owned here, so the order in which those are cleared and destroyed matters.
 */
#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <variant>

#include <unistd.h>

#include "app/AutomationConsole.h"
#include "app/Autoplay.h"
#include "app/ContentHash.h"
#include "app/ContentWatcher.h"
#include "app/GameComponents.h"
#include "app/QuitSignals.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/StateHash.h"
#include "flow/GameManager.h"
#include "flow/SplashScene.h"
#include "goods/DeveloperMode.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdNetworkSettings.h"
#include "platform/appservices/FileAnalyticsClient.h"
#include "platform/appservices/FileAttributionClient.h"
#include "platform/appservices/FileRemoteConfigClient.h"
#include "platform/appservices/LocalAppServicesPlatform.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/SystemWallClock.h"
#include "platform/core/VirtualWallClock.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SaveFolderLock.h"
#include "platform/render/DeveloperOverlay.h"
#include "platform/render/GameWindow.h"

namespace {

// The save's folder, which is also where the outside clients keep their files.
std::string DataFolder(const LaunchOptions& options) {
    // A replay puts its own folder into saveDir before the save is opened, so everything that asks
    // here follows it there.
    return options.saveDir.empty() ? engine::PreferenceStore::DefaultDirectory() : options.saveDir;
}

// Ads draw from a generator of their own, so that showing them never moves the game's draws;
// its seed still follows the run's.
constexpr std::uint64_t AD_SEED_SALT = 0xAD5EED0000000000ULL;

// How often a watched content folder is looked at: by real time in the window, by game time
// when frames run faster than that (headless, or a console's advance).
constexpr double CONTENT_LOOK_SECONDS = 0.25;
// 15 frames of 1/60 s are 0.25 s of game time, the same interval as the real-time limit.
constexpr std::uint64_t CONTENT_LOOK_FRAMES = 15;
// A recording's fingerprint every game minute.
constexpr std::uint64_t FRAMES_PER_CHECK = 3600;
// Faults kept for the overlay and the console; the log has them all.
constexpr std::size_t MAX_CONTENT_NOTICES = 40;

std::filesystem::path RemoteConfigFileOf(const LaunchOptions& options) {
    return options.remoteConfig.empty() ? engine::FileRemoteConfigClient::DefaultPath()
                                        : std::filesystem::path(options.remoteConfig);
}

// The default lies inside the content folder; a replay sets adNetwork to the recorded copy
// instead.
std::filesystem::path AdNetworkSettingsOf(const LaunchOptions& options) {
    return options.adNetwork.empty()
               ? std::filesystem::path(options.contentDir) / "ads" / "TestAdNetwork.json"
               : std::filesystem::path(options.adNetwork);
}

// A whole file as text; empty when it cannot be read.
std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

engine::WorldSettings SettingsFor(const LaunchOptions& options) {
    engine::WorldSettings settings;
    settings.seed = options.seed;
    return settings;
}

}  // namespace

// A frame count wins over a duration, and with neither the run has no limit. Part of a frame
// counts as a whole one: 0.01 s is 0.6 frames and becomes 1. The small subtraction keeps a
// rounding error just above a whole number from adding a frame, so 2.5 s stays 150.
GameApp::GameApp(LaunchOptions launchOptions) : options(std::move(launchOptions)) {
    if (options.frames) {
        frameLimit = *options.frames;
    } else if (options.seconds) {
        frameLimit = static_cast<std::int64_t>(std::ceil(*options.seconds / FRAME_SECONDS - 1e-9));
    }
}

// Covers callers that booted the game and never shut it down; the flag keeps the quit-time steps
// from running twice.
GameApp::~GameApp() {
    if (world && !shutDown) {
        Shutdown();
    }
}

int GameApp::Run() {
    QuitSignals::Install();
    if (!options.replay.empty()) {
        return RunReplay();
    }
    // Before the window: a copy that may not play has nothing to show.
    if (const int refused = OpenSave()) {
        // The code from OpenSave becomes the exit code of the process, so a caller can tell a
        // folder in use from one that cannot be written.
        return refused;
    }
    if (!options.headless && !OpenWindow()) {
        return 1;
    }
    // The recording starts before Boot: its header must hold the save as the game found it, and
    // the start time it fixes is the one Boot reads.
    if (!options.record.empty() && !StartRecording()) {
        return 1;
    }
    Boot();
    if (options.console) {
        // No Shutdown follows on this path; if the console has not done it, the destructor does.
        return AutomationConsole(*this).Run();
    }
    if (options.autoplay) {
        return RunAutoplay();
    }
    RunFrames();
    const bool written = WriteScreenshot();
    Shutdown();
    return written ? 0 : 1;
}

bool GameApp::OpenWindow() {
    std::string error;
    window = engine::GameWindow::Open(engine::WindowSettings{}, error);
    if (!window) {
        std::fprintf(stderr, "cornermart: %s; run with --headless to play without a window\n",
                     error.c_str());
    }
    return window != nullptr;
}

// Runs exactly this many frames: no window events, no pacing, and no check for a stop request in
// between.
void GameApp::Step(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        world->Frame(FRAME_SECONDS);
    }
}

// Run has already opened the save and a reload keeps it open, so OpenSave is called here only for
// callers that start with Boot. The content must be in place before the splash scene is requested,
// and the start map is set before that too.
void GameApp::Boot() {
    if (!save && OpenSave() != 0) {
        throw std::runtime_error("the save folder " + DataFolder(options) + " cannot be used");
    }
    startedAt = std::chrono::steady_clock::now();
    world = std::make_unique<engine::World>(SettingsFor(options));
    const engine::DateTime start =
        options.startTime ? *options.startTime : engine::SystemWallClock().Now();
    auto virtualClock = std::make_unique<engine::VirtualWallClock>(start, world->Clock());
    // The world takes ownership on the next line, so the raw pointer is taken first. It is valid
    // only as long as this world, and each Boot replaces it.
    wallClock = virtualClock.get();
    world->SetWallClock(std::move(virtualClock));
    engine::Debug::Log("Corner Mart " CORNERMART_VERSION ": " +
                       std::string(window ? "windowed" : "headless") + ", seed " +
                       std::to_string(options.seed) + ", wall clock from " + start.ToIso8601());
    engine::PlayerPrefs::Use(save.get());
    // The frame's writes are committed once the frame is complete, paced by real time.
    world->AddSystem(engine::SystemPhase::EndOfFrame, [this] { save->EndFrame(RealSeconds()); });
    if (recorder || player) {
        world->AddSystem(engine::SystemPhase::EndOfFrame, [this] { CheckState(); });
    }
    if (recorder) {
        recorder->Watch(*world);
        engine::Input::SetTap(recorder.get());
    }
    InstallBackends();
    LoadContent();
    SplashScene::SetStartMapIndex(options.map);
    DeveloperMode::SetEnabled(options.developer);
    world->Scenes().LoadSceneAsync("Splash");
    // The watcher survives a reload with its last look, so an edit made while the new world is
    // being built is still noticed at the next one.
    if (options.watchContent && !contentWatcher) {
        contentWatcher = std::make_unique<ContentWatcher>(options.contentDir);
    }
}

bool GameApp::WatchContent(const std::function<void()>& beforeReload) {
    if (!contentWatcher || world->QuitRequested()) {
        return false;
    }
    // Either limit is enough. In a paced window both come due at about the same time; a headless
    // run may pass 15 frames in a few milliseconds and is then held to the frame count.
    const bool lookNow = RealSeconds() - contentLookedAt >= CONTENT_LOOK_SECONDS ||
                         world->Clock().frameCount - contentLookedAtFrame >= CONTENT_LOOK_FRAMES;
    if (!lookNow) {
        return false;
    }
    contentLookedAt = RealSeconds();
    contentLookedAtFrame = world->Clock().frameCount;
    // Asking uses up the difference: an edit refused below is not checked again until a file
    // changes once more.
    if (!contentWatcher->Changed()) {
        return false;
    }
    std::vector<std::string> problems;
    for (const engine::ContentProblem& problem :
         engine::ContentChecker::Check(options.contentDir, AllTypes())) {
        problems.push_back(problem.Text());
    }
    if (!problems.empty()) {
        engine::Debug::LogError("Content changed but not loaded, " +
                                std::to_string(problems.size()) +
                                " fault(s); the game goes on with the content it has:");
        for (const std::string& line : problems) {
            engine::Debug::LogError("  " + line);
        }
        // The log has the full list by now, so only the kept copy is cut. With 45 faults it holds
        // 40 and a last line saying 5 more.
        if (problems.size() > MAX_CONTENT_NOTICES) {
            const std::size_t more = problems.size() - MAX_CONTENT_NOTICES;
            problems.resize(MAX_CONTENT_NOTICES);
            problems.push_back("... and " + std::to_string(more) + " more (see the log)");
        }
        contentProblems = std::move(problems);
        engine::DeveloperOverlay::SetNotices(contentProblems);
        return false;
    }
    // Must come before ReloadWorld, which destroys the world that the caller may still point into.
    if (beforeReload) {
        beforeReload();
    }
    ReloadWorld();
    return true;
}

// The same steps as a quit and a start, but the process, its window, its save and its wall
// clock go on.
void GameApp::ReloadWorld() {
    const GameManager* manager = GameManager::Ins();
    // The new world takes the mart and the clock time of the running one. Written into the
    // options, they reach Boot the way a command line would; without a manager the last known mart
    // stays.
    options.map = manager ? manager->CurrentMapIndex() : options.map;
    options.startTime = world->GetWallClock().Now();
    engine::Debug::Log("Content changed: reloading mart " + std::to_string(options.map));
    // The quit-time callbacks write into the save, so the commit comes after them, and both come
    // before the new world reads the save.
    world->Quit();
    save->CommitNow();
    // Cleared before the library behind it is destroyed; the ad client below is treated the same
    // way.
    engine::Resources::SetSource(nullptr);
    // The library listens to the world's scenes and the ad network steps in its frames: both
    // let go of the world before it goes.
    content.reset();
    engine::AdMediationClient::Use(nullptr);
    adNetwork.reset();
    world.reset();
    // Boot restarts the real-time origin, but the frame loop's pacing and the last look and draw
    // times are measured from the old one. Without putting it back, a reload after 3600 frames
    // would make the loop sleep for about a minute, since that frame would be due 60 s after the
    // new origin.
    const auto realStart = startedAt;
    Boot();
    startedAt = realStart;
    // The old world's frame number means nothing on the new world's clock. The real time of the
    // last look stays valid, as its origin was kept.
    contentLookedAtFrame = 0;
    ++contentReloads;
    contentProblems.clear();
    engine::DeveloperOverlay::SetNotices({});
}

// The clock skips between the pause and the resume, so the game meets the whole gap when it
// resumes and no frame sees it pass.
void GameApp::PauseFor(double seconds) {
    world->SetPaused(engine::PauseReason::Console, true);
    wallClock->Skip(seconds);
    world->SetPaused(engine::PauseReason::Console, false);
}

// The lock is taken before the save is opened. A folder held by another copy ends the run; one
// that could not be locked for another reason is only warned about, and the game goes on without a
// lock.
int GameApp::OpenSave() {
    const std::string directory = DataFolder(options);
    engine::SaveFolderLock::Attempt locked = engine::SaveFolderLock::Acquire(directory);
    if (locked.heldElsewhere) {
        std::fprintf(stderr, "cornermart: %s\n", locked.problem.c_str());
        return EXIT_SAVE_IN_USE;
    }
    if (!locked.lock) {
        engine::Debug::LogWarning(locked.problem);
    }
    folderLock = std::move(locked.lock);
    save = engine::PreferenceStore::Open(
        directory, [](const std::string& line) { engine::Debug::LogError(line); });
    if (save->CannotBeWritten()) {
        // The save goes before its lock, in the same order as in Shutdown. The empty pointer also
        // tells a later Boot that no save is open.
        save.reset();
        folderLock.reset();
        return EXIT_SAVE_NOT_WRITABLE;
    }
    return 0;
}

void GameApp::InstallBackends() {
    // The time is read through this at each call, so it comes from whichever world is current
    // then.
    const auto stamp = [this] { return world->GetWallClock().Now().ToIso8601(); };
    analytics = std::make_unique<engine::FileAnalyticsClient>(DataFolder(options), stamp);
    engine::AnalyticsClient::Use(analytics.get());
    attribution = std::make_unique<engine::FileAttributionClient>(DataFolder(options), stamp);
    engine::AttributionClient::Use(attribution.get());
    InstallOnlineServices();
    if (!window) {
        nullHaptics = std::make_unique<engine::NullHaptics>();
        engine::Haptics::SetBackend(nullHaptics.get());
        return;
    }
    engine::Haptics::SetBackend(&window->Haptics());
    // A replay swaps this for the recorded input once Boot has returned.
    engine::Input::SetBackend(window->Input());
    // A screenshot is a tool run: it makes no sound and asks no sound card. A reloaded world
    // opens the device afresh.
    engine::Audio::SetBackend(nullptr);
    audio.reset();
    if (options.screenshot.empty()) {
        audio = engine::SdlAudioBackend::Open(std::filesystem::path(options.contentDir) / "audio");
        engine::Audio::SetBackend(audio.get());
    }
    // The flag is read as each frame renders. DrivenFrame clears it for frames that will not be
    // shown; it is true at other times, so the plain loop draws each of its frames.
    world->AddSystem(engine::SystemPhase::Render, [this] {
        if (drawInFrame) {
            window->Render(*world);
        }
    });
}

void GameApp::InstallOnlineServices() {
    remoteConfig = std::make_unique<engine::FileRemoteConfigClient>(RemoteConfigFileOf(options),
                                                                    DataFolder(options));
    engine::RemoteConfigClient::Use(remoteConfig.get());
    appServices = std::make_unique<engine::LocalAppServicesPlatform>();
    engine::AppServicesPlatform::Use(appServices.get());
    // Their answers come on a later frame, before the game's Update, as a real client's do.
    world->AddSystem(engine::SystemPhase::PreUpdate, [this] {
        appServices->Update();
        remoteConfig->Update();
    });
    // Headless nobody can tap the ad's close button, so an ad runs to its end by itself.
    adNetwork = std::make_unique<engine::TestAdNetwork>(
        *world, engine::TestAdNetworkSettings::Load(AdNetworkSettingsOf(options)),
        options.seed ^ AD_SEED_SALT, window == nullptr);
    engine::AdMediationClient::Use(adNetwork.get());
}

// Scenes and resources are served by the same library, which also takes the world, so a reload
// needs a new one.
void GameApp::LoadContent() {
    // Faults are logged one per line; what could be read still loads.
    content = std::make_unique<engine::ContentLibrary>(options.contentDir, AllTypes(), *world);
    world->Scenes().SetSource(content.get());
    engine::Resources::SetSource(content.get());
}

int GameApp::RunAutoplay() {
    bool played = false;
    {
        // The scripted player lets go of the joystick before the quit-time saves run.
        Autoplay autoplay(*world, options, adNetwork.get());
        // If the report cannot be opened no frame is played, but the shutdown still runs and the
        // exit code is 1.
        if (autoplay.OpenReport()) {
            RunFrames([&autoplay] { autoplay.BeforeFrame(); });
            autoplay.Finish();
            // Success needs both the screenshot, when one was asked for, and the invariants; a
            // failed screenshot alone gives exit code 1.
            played = WriteScreenshot() && autoplay.InvariantsHeld();
        }
    }
    Shutdown();
    return played ? 0 : 1;
}

// The limit counts the frames of this call, not the world's own count, which starts again after a
// reload. The stop is tested before the first frame, so a limit of 0 runs none.
void GameApp::RunFrames(const std::function<void()>& beforeFrame) {
    std::int64_t framesRun = 0;
    while (!ShouldStop(framesRun)) {
        if (window) {
            window->PollEvents(*world);
        }
        // A caller's hook takes the place of the content check; a caller that wants both has to
        // call WatchContent itself.
        if (beforeFrame) {
            beforeFrame();
        } else {
            WatchContent();
        }
        world->Frame(FRAME_SECONDS);
        ++framesRun;
        if (window) {
            // The stop is asked again after the count has gone up, so that with a limit of 600 the
            // 600th frame is known to be the last while its picture can still be read.
            EndWindowFrame(ShouldStop(framesRun));
        }
        // A screenshot is a tool run: it goes as fast as the machine draws.
        if (window && options.screenshot.empty()) {
            // Each deadline is counted from the start and not from the previous frame: frame 60 is
            // due 1 s in. A slow frame is therefore caught up by shorter sleeps and the error does
            // not add up.
            std::this_thread::sleep_until(startedAt +
                                          std::chrono::duration<double>(framesRun * FRAME_SECONDS));
        }
    }
}

void GameApp::EndWindowFrame(bool finalFrame) {
    // Reading back happens once, for the final frame of a screenshot run, and before Present hands
    // the picture over.
    if (finalFrame && !options.screenshot.empty()) {
        lastFrame = window->ReadFrame();
    }
    window->Present();
}

// With no screenshot asked for this counts as success. A headless run, or one stopped before its
// first frame, has no picture and fails with its own message.
bool GameApp::WriteScreenshot() const {
    if (options.screenshot.empty()) {
        return true;
    }
    std::string error;
    if (!lastFrame || !lastFrame->WritePng(options.screenshot, error)) {
        std::fprintf(stderr, "cornermart: --screenshot: %s\n",
                     lastFrame ? error.c_str() : "no frame was drawn");
        return false;
    }
    engine::Debug::Log("Screenshot of frame " + std::to_string(world->Clock().frameCount) +
                       " written to " + options.screenshot);
    return true;
}

bool GameApp::ShouldStop(std::int64_t framesRun) const {
    return StopRequested() || (frameLimit && framesRun >= *frameLimit);
}

// Reads the world, so it may be called only after Boot.
bool GameApp::StopRequested() const {
    return QuitSignals::Received() || world->QuitRequested();
}

void GameApp::DrivenFrame() {
    if (!window) {
        world->Frame(FRAME_SECONDS);
        return;
    }
    // Decided before the world's frame, because the render system reads the flag during it. At
    // most about 30 frames are shown per real second, however many are stepped. The first one is
    // drawn, as lastShownAt starts one interval below zero.
    drawInFrame = RealSeconds() - lastShownAt >= DRAW_INTERVAL;
    window->PollEvents(*world);
    world->Frame(FRAME_SECONDS);
    if (drawInFrame) {
        window->Present();
        lastShownAt = RealSeconds();
    }
    // Put back so that frames run through other paths, such as Step, are drawn.
    drawInFrame = true;
}

void GameApp::DrawStillFrame() {
    if (!window) {
        return;
    }
    window->PollEvents(*world);
    window->Render(*world);
    window->Present();
    // Counts as a shown frame, so the next driven frame waits a full interval before it draws.
    lastShownAt = RealSeconds();
}

bool GameApp::WriteFrame(const std::string& file, std::string& error) {
    if (!window) {
        error = "there is no window to draw (run without --headless)";
        return false;
    }
    // Drawn afresh, because the last driven frame may have skipped its drawing and the window
    // would still hold an older picture.
    window->Render(*world);
    const engine::FrameImage frame = window->ReadFrame();
    window->Present();
    lastShownAt = RealSeconds();
    return frame.WritePng(file, error);
}

void GameApp::Shutdown() {
    // Set first, so that the destructor does not start a second shutdown.
    shutDown = true;
    if (recorder) {
        // The last fingerprint is taken before the quit-time callbacks change the save. PlayRecord
        // takes its own at the same point, before the replay shuts down.
        recorder->Check(StateHash::Of(*world, *save));
        recorder->End();
        engine::Input::SetTap(nullptr);
    }
    // This order matters: the callbacks still write to the save, closing it commits them, and only
    // then may another copy take the folder.
    world->Quit();
    save->Close();
    folderLock.reset();
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetSource(nullptr);
    engine::Haptics::SetBackend(nullptr);
    engine::Audio::SetBackend(nullptr);
    audio.reset();
    engine::AnalyticsClient::Use(nullptr);
    engine::AttributionClient::Use(nullptr);
    engine::AdMediationClient::Use(nullptr);
    engine::RemoteConfigClient::Use(nullptr);
    engine::AppServicesPlatform::Use(nullptr);
    if (window) {
        // The input backend belongs to the window, so it is detached before the window is
        // destroyed.
        engine::Input::SetBackend(nullptr);
        window.reset();
    }
}

// Uses the steady clock, so a change to the system's time neither stalls nor rushes the pacing.
double GameApp::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

bool GameApp::StartRecording() {
    if (!options.startTime) {
        // The time is stored in the options so that Boot starts the world at the moment written in
        // the header, rather than reading the system clock a second time.
        options.startTime = engine::SystemWallClock().Now();
    }
    ReplayRecord header;
    header.seed = options.seed;
    header.startTime = options.startTime->ToIso8601();
    header.map = options.map;
    header.contentHash = ContentHash::Of(options.contentDir);
    header.screenWidth = engine::Screen::Width();
    header.screenHeight = engine::Screen::Height();
    header.windowed = window != nullptr;
    // Taken before Boot, so nothing the game writes is in it yet.
    header.save = save->Entries();
    header.adNetwork = TextOf(AdNetworkSettingsOf(options));
    header.remoteConfig = TextOf(RemoteConfigFileOf(options));
    recorder = std::make_unique<ReplayRecorder>();
    std::string error;
    if (!recorder->Open(options.record, header, error)) {
        std::fprintf(stderr, "cornermart: --record: %s\n", error.c_str());
        recorder.reset();
        return false;
    }
    return true;
}

void GameApp::RecordCommand(const engine::Json& command) {
    if (recorder) {
        recorder->Command(command);
    }
}

// Runs at the end of a frame in both modes, so both sides hash the state at the same point. A
// recording checks at frames 3600, 7200 and so on; a replay checks wherever its record holds a
// fingerprint.
void GameApp::CheckState() {
    const std::uint64_t frame = world->Clock().frameCount;
    if (recorder && frame % FRAMES_PER_CHECK == 0) {
        recorder->Check(StateHash::Of(*world, *save));
    }
    if (player && player->ChecksAt(frame)) {
        player->Verify(frame, StateHash::Of(*world, *save));
    }
}

bool GameApp::PrepareReplaySave(const ReplayRecord& record, std::string& error) {
    if (options.saveDir.empty()) {
        // The process id keeps replays running side by side apart, and anything left under that
        // name is cleared so the save starts with the recorded entries alone.
        replaySaveDir = std::filesystem::temp_directory_path() /
                        ("cornermart-replay-" + std::to_string(getpid()));
        std::filesystem::remove_all(replaySaveDir);
        options.saveDir = replaySaveDir.string();
    } else if (std::filesystem::exists(std::filesystem::path(options.saveDir) / "prefs.sqlite3")) {
        error = options.saveDir + " holds a save, which a replay would overwrite; give an " +
                "empty folder or none";
        return false;
    }
    std::filesystem::create_directories(options.saveDir);
    auto store = engine::PreferenceStore::Open(
        options.saveDir, [](const std::string& line) { engine::Debug::LogError(line); });
    for (const engine::PrefEntry& entry : record.save) {
        // Each entry is written back with the type it was recorded with: int, float, and otherwise
        // text.
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, int>) {
                    store->SetInt(entry.key, value);
                } else if constexpr (std::is_same_v<Value, float>) {
                    store->SetFloat(entry.key, value);
                } else {
                    store->SetString(entry.key, value);
                }
            },
            entry.value);
    }
    // Closed here because OpenSave opens the same folder again, this time under the lock, as it
    // does for a normal run.
    store->Close();
    return true;
}

// A recorded file written beside the replay's save; an empty text stays a missing file.
std::string GameApp::WriteReplayFile(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(options.saveDir) / name;
    if (!text.empty()) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // The path is returned even when no file was written. An empty option would select the default
    // file of this machine, whose settings the recorded session did not have.
    return file.string();
}

// Returns 0 when the session played equal, 1 for other content, no window or a difference, 2 for
// an unreadable record or an unusable replay folder, and OpenSave's own codes. The content is
// compared first, so a refused replay creates or clears no folder.
int GameApp::RunReplay() {
    std::string error;
    std::optional<ReplayRecord> record = ReplayRecord::Read(options.replay, error);
    if (!record) {
        std::fprintf(stderr, "cornermart: --replay: %s\n", error.c_str());
        return 2;
    }
    const std::uint64_t content = ContentHash::Of(options.contentDir);
    if (content != record->contentHash) {
        std::fprintf(stderr,
                     "cornermart: --replay: %s was recorded with other content (fingerprint %s, "
                     "while %s has %s): the session would not play the same, so it is not "
                     "replayed\n",
                     options.replay.c_str(), StateHash::Hex(record->contentHash).c_str(),
                     options.contentDir.c_str(), StateHash::Hex(content).c_str());
        return 1;
    }
    if (!PrepareReplaySave(*record, error)) {
        std::fprintf(stderr, "cornermart: --replay: %s\n", error.c_str());
        return 2;
    }
    // The recorded settings replace those of the command line before Boot reads them, and before
    // the record is moved into the player below.
    options.adNetwork = WriteReplayFile("ad-network.json", record->adNetwork);
    options.remoteConfig = WriteReplayFile("remote-config.json", record->remoteConfig);
    options.seed = record->seed;
    options.startTime = engine::DateTime::ParseIso8601(record->startTime);
    options.map = record->map;
    player = std::make_unique<ReplayPlayer>(std::move(*record));
    if (const int refused = OpenSave()) {
        return refused;
    }
    if (!options.headless && !OpenWindow()) {
        return 1;
    }
    if (!window) {
        // Headless there is no window to give a size, so the recorded one is used, set before Boot
        // builds the world.
        engine::Screen::SetSize(player->Record().screenWidth, player->Record().screenHeight);
    }
    Boot();
    const bool equal = PlayRecord();
    Shutdown();
    if (!replaySaveDir.empty()) {
        // Removed only after Shutdown has closed the save and released the lock. A folder named by
        // the user leaves replaySaveDir empty and is kept.
        std::filesystem::remove_all(replaySaveDir);
    }
    return equal ? 0 : 1;
}

bool GameApp::PlayRecord() {
    // The console carries out the recorded commands as it did; the input is the record's.
    AutomationConsole commands(*this);
    // Must follow Boot, which installs the window's own input.
    engine::Input::SetBackend(player->Input());
    // The first difference ends the replay, since later frames would only carry it further.
    // Commands are looked up by the frame count before the step, the point at which they were
    // recorded.
    while (!player->Finished(world->Clock().frameCount) && !player->Differs() && !StopRequested()) {
        for (const engine::Json& command : player->CommandsBefore(world->Clock().frameCount)) {
            commands.Replay(command);
        }
        DrivenFrame();
    }
    if (!player->Differs()) {
        player->Verify(world->Clock().frameCount, StateHash::Of(*world, *save));
    }
    // One line of JSON goes to standard output for tools, while the reason for a difference is
    // repeated on standard error.
    const engine::Json result = {
        {"replay", options.replay},
        {"frames", world->Clock().frameCount},
        {"checks", player->ChecksPassed()},
        {"equal", !player->Differs()},
        {"difference",
         player->Difference() ? engine::Json(*player->Difference()) : engine::Json(nullptr)}};
    std::fputs((result.dump() + "\n").c_str(), stdout);
    if (player->Differs()) {
        std::fprintf(stderr, "cornermart: --replay: %s\n", player->Difference()->c_str());
    }
    return !player->Differs();
}
