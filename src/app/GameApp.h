#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/LaunchOptions.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace engine {
class ContentLibrary;
class NullHaptics;
class PreferenceStore;
}  // namespace engine

// One run of the game: wires the world, the content, the save and the backends, starts the
// splash scene and runs frames until a limit, a quit request or a quit signal.
class GameApp {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    explicit GameApp(LaunchOptions options);
    ~GameApp();

    // Boot, frames until a stop, shutdown; the exit code of the game.
    int Run();

    // The same steps one by one, for tests and tools that drive the game themselves.
    void Boot();
    void Step(std::int64_t frames = 1);
    // Quit-time callbacks, then the save is committed, synced and closed.
    void Shutdown();
    engine::World& GetWorld() { return *world; }
    engine::PreferenceStore& Save() { return *save; }

private:
    void LoadContent();
    void OpenSave();
    void RunFrames();
    bool ShouldStop(std::int64_t framesRun) const;
    double RealSeconds() const;

    LaunchOptions options;
    std::optional<std::int64_t> frameLimit;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::PreferenceStore> save;
    // Rumble comes with the window; until then pulses are counted and dropped.
    std::unique_ptr<engine::NullHaptics> haptics;
    std::chrono::steady_clock::time_point startedAt;
    bool shutDown = false;
};
