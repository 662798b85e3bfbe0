#include "app/GameApp.h"

#include <cmath>
#include <thread>

#include "app/GameComponents.h"
#include "app/QuitSignals.h"
#include "flow/SplashScene.h"
#include "goods/DeveloperMode.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/SystemWallClock.h"
#include "platform/core/VirtualWallClock.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

engine::WorldSettings SettingsFor(const LaunchOptions& options) {
    engine::WorldSettings settings;
    settings.seed = options.seed;
    return settings;
}

}  // namespace

GameApp::GameApp(LaunchOptions launchOptions) : options(std::move(launchOptions)) {
    if (options.frames) {
        frameLimit = *options.frames;
    } else if (options.seconds) {
        frameLimit = static_cast<std::int64_t>(std::ceil(*options.seconds / FRAME_SECONDS - 1e-9));
    }
}

GameApp::~GameApp() {
    if (world && !shutDown) {
        Shutdown();
    }
}

int GameApp::Run() {
    QuitSignals::Install();
    Boot();
    RunFrames();
    Shutdown();
    return 0;
}

void GameApp::Step(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        world->Frame(FRAME_SECONDS);
    }
}

void GameApp::Boot() {
    startedAt = std::chrono::steady_clock::now();
    world = std::make_unique<engine::World>(SettingsFor(options));
    const engine::DateTime start =
        options.startTime ? *options.startTime : engine::SystemWallClock().Now();
    world->SetWallClock(std::make_unique<engine::VirtualWallClock>(start, world->Clock()));
    engine::Debug::Log(
        "Corner Mart " CORNERMART_VERSION ": " +
        std::string(options.headless ? "headless" : "no window yet, real-time pace") + ", seed " +
        std::to_string(options.seed) + ", wall clock from " + start.ToIso8601());
    OpenSave();
    haptics = std::make_unique<engine::NullHaptics>();
    engine::Haptics::SetBackend(haptics.get());
    LoadContent();
    SplashScene::SetStartMapIndex(options.map);
    DeveloperMode::SetEnabled(options.developer);
    world->Scenes().LoadSceneAsync("Splash");
}

void GameApp::OpenSave() {
    const std::string directory =
        options.saveDir.empty() ? engine::PreferenceStore::DefaultDirectory() : options.saveDir;
    save = engine::PreferenceStore::Open(
        directory, [](const std::string& line) { engine::Debug::LogError(line); });
    engine::PlayerPrefs::Use(save.get());
    // The frame's writes are committed once the frame is complete, paced by real time.
    world->AddSystem(engine::SystemPhase::EndOfFrame, [this] { save->EndFrame(RealSeconds()); });
}

void GameApp::LoadContent() {
    // Faults are logged one per line; what could be read still loads.
    content = std::make_unique<engine::ContentLibrary>(options.contentDir, AllTypes(), *world);
    world->Scenes().SetSource(content.get());
    engine::Resources::SetSource(content.get());
}

void GameApp::RunFrames() {
    std::int64_t framesRun = 0;
    while (!ShouldStop(framesRun)) {
        world->Frame(FRAME_SECONDS);
        ++framesRun;
        if (!options.headless) {
            std::this_thread::sleep_until(startedAt +
                                          std::chrono::duration<double>(framesRun * FRAME_SECONDS));
        }
    }
}

bool GameApp::ShouldStop(std::int64_t framesRun) const {
    return QuitSignals::Received() || world->QuitRequested() ||
           (frameLimit && framesRun >= *frameLimit);
}

void GameApp::Shutdown() {
    shutDown = true;
    world->Quit();
    save->Close();
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetSource(nullptr);
    engine::Haptics::SetBackend(nullptr);
}

double GameApp::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}
