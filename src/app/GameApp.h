#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/LaunchOptions.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/FrameImage.h"

namespace engine {
class AnalyticsClient;
class AttributionClient;
class SdlAudioBackend;
class ContentLibrary;
class GameWindow;
class HapticsBackend;
class PreferenceStore;
}  // namespace engine

// One run of the game: wires the world, the content, the save and the backends, starts the
// splash scene and runs frames until a limit, a quit request or a quit signal. Headless and
// windowed runs share the loop; a window adds its events before each frame, draws in the
// world's render phase and shows the frame after it.
class GameApp {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    explicit GameApp(LaunchOptions options);
    ~GameApp();

    // Boot, frames until a stop, shutdown; the exit code of the game. Without --headless it
    // opens the window first, and fails with one line on standard error when it cannot.
    int Run();

    // The same steps one by one, for tests and tools that drive the game themselves.
    void Boot();
    void Step(std::int64_t frames = 1);
    // Quit-time callbacks, then the save is committed, synced and closed.
    void Shutdown();
    engine::World& GetWorld() { return *world; }
    engine::PreferenceStore& Save() { return *save; }

private:
    bool OpenWindow();
    void LoadContent();
    void OpenSave();
    void InstallBackends();
    void RunFrames();
    void EndWindowFrame(bool finalFrame);
    // The screenshot asked for, written; false when it could not be.
    bool WriteScreenshot() const;
    bool ShouldStop(std::int64_t framesRun) const;
    double RealSeconds() const;

    LaunchOptions options;
    std::optional<std::int64_t> frameLimit;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::PreferenceStore> save;
    std::unique_ptr<engine::GameWindow> window;
    // Without a window pulses are counted and dropped.
    std::unique_ptr<engine::HapticsBackend> nullHaptics;
    // SDL_mixer in the window when a device opens; otherwise the silent backend keeps time.
    std::unique_ptr<engine::SdlAudioBackend> audio;
    // One JSON line per event in the save's folder, windowed or headless.
    std::unique_ptr<engine::AnalyticsClient> analytics;
    std::unique_ptr<engine::AttributionClient> attribution;
    std::optional<engine::FrameImage> lastFrame;
    std::chrono::steady_clock::time_point startedAt;
    bool shutDown = false;
};
