#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/VirtualWallClock.h"
#include "platform/core/World.h"
#include "platform/render/FrameImage.h"

namespace engine {
class AnalyticsClient;
class AttributionClient;
class FileRemoteConfigClient;
class LocalAppServicesPlatform;
class TestAdNetwork;
class SdlAudioBackend;
class ContentLibrary;
class GameWindow;
class HapticsBackend;
class PreferenceStore;
class SaveFolderLock;
}  // namespace engine

class ContentWatcher;
class ReplayPlayer;
class ReplayRecorder;
struct ReplayRecord;

// One run of the game: wires the world, the content, the save and the backends, starts the
// splash scene and runs frames until a limit, a quit request or a quit signal. Headless and
// windowed runs share the loop; a window adds its events before each frame, draws in the
// world's render phase and shows the frame after it.
class GameApp {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // Real seconds between two frames a driven window shows.
    static constexpr double DRAW_INTERVAL = 1.0 / 30.0;
    // Exit codes of a run that never starts because of its save folder.
    static constexpr int EXIT_SAVE_IN_USE = 3;
    static constexpr int EXIT_SAVE_NOT_WRITABLE = 4;

    explicit GameApp(LaunchOptions options);
    ~GameApp();

    // Boot, frames until a stop, shutdown; the exit code of the game. Without --headless it
    // opens the window first, and fails with one line on standard error when it cannot.
    int Run();

    // The same steps one by one, for tests and tools that drive the game themselves. Boot
    // throws std::runtime_error when the save folder cannot be used (see OpenSave).
    void Boot();
    void Step(std::int64_t frames = 1);
    // Quit-time callbacks, then the save is committed, synced and closed.
    void Shutdown();
    engine::World& GetWorld() { return *world; }
    // The ad network the game runs with; null before Boot.
    engine::TestAdNetwork* AdNetwork() const { return adNetwork.get(); }
    // The application pauses, `seconds` of wall-clock time pass while no frame runs, and it
    // resumes: what a phone's game sees when the player leaves it for a while.
    void PauseFor(double seconds);
    engine::PreferenceStore& Save() { return *save; }

    // For a driver outside the loop (the automation console), which decides when time moves.
    bool HasWindow() const { return window != nullptr; }
    // A quit signal, a closed window or the game's own quit request.
    bool StopRequested() const;
    // One frame after the window's events. In the window the frame is drawn and shown only
    // when a DRAW_INTERVAL of real time has passed since the last one shown, so a long advance
    // runs as fast as the world steps and still looks alive.
    void DrivenFrame();
    // In the window: its events, then the world drawn and shown as it stands, not advanced.
    void DrawStillFrame();
    // In the window: the world as it stands, drawn and written to `file` as PNG; false with
    // the reason in `error`.
    bool WriteFrame(const std::string& file, std::string& error);

    // With --watch-content, between two frames: an edited content folder is checked, and when
    // clean the running mart is reloaded in a new world (the quit-time saves run first, the
    // save stays open, the splash scene loads the same mart behind the loading screen). Faults
    // keep the world as it is; they are logged and shown in the F1 overlay. `beforeReload`
    // runs while the old world still stands, for whoever holds on to it to let go; true when
    // the world was replaced.
    bool WatchContent(const std::function<void()>& beforeReload = {});
    bool WatchesContent() const { return contentWatcher != nullptr; }
    // With --record: a console command that acts on the game directly (not through the
    // input) goes into the record with the frame it came before.
    void RecordCommand(const engine::Json& command);
    // Counts the worlds replaced by a reload.
    int ContentReloads() const { return contentReloads; }
    // The faults of the last edit that was refused; empty once an edit loads.
    const std::vector<std::string>& ContentProblems() const { return contentProblems; }

private:
    bool OpenWindow();
    void InstallOnlineServices();
    void LoadContent();
    // Locks the save folder and opens the save; 0, or the exit code of a run that must not
    // start, with one line on standard error: the folder in use by another copy, or a save
    // that cannot be written.
    int OpenSave();
    void InstallBackends();
    // Frames until a stop; `beforeFrame` runs before each, after the window's events.
    void RunFrames(const std::function<void()>& beforeFrame = nullptr);
    // The scripted player until a stop, its summary (and the screenshot asked for), then the
    // shutdown; the exit code.
    int RunAutoplay();
    void EndWindowFrame(bool finalFrame);
    // The screenshot asked for, written; false when it could not be.
    bool WriteScreenshot() const;
    bool ShouldStop(std::int64_t framesRun) const;
    double RealSeconds() const;
    void ReloadWorld();
    // --record: the header from the save as opened and the start of the session; false, with
    // one line on standard error, when the file cannot be written.
    bool StartRecording();
    // Every game minute (and at the end): the fingerprint recorded or checked.
    void CheckState();
    // --replay: the recorded session played back and checked; the exit code.
    int RunReplay();
    // The record's save, written into a save folder of the replay's own; false with `error`.
    bool PrepareReplaySave(const ReplayRecord& record, std::string& error);
    // Frames until the record's last, its commands before their frames; prints the outcome
    // and says whether every fingerprint was equal.
    bool PlayRecord();
    std::string WriteReplayFile(const std::string& name, const std::string& text) const;

    LaunchOptions options;
    std::optional<std::int64_t> frameLimit;
    std::unique_ptr<engine::World> world;
    // Owned by the world; kept to let paused time pass.
    engine::VirtualWallClock* wallClock = nullptr;
    std::unique_ptr<engine::ContentLibrary> content;
    // Held from before the save opens until after it is closed.
    std::unique_ptr<engine::SaveFolderLock> folderLock;
    std::unique_ptr<engine::PreferenceStore> save;
    std::unique_ptr<engine::GameWindow> window;
    // Without a window pulses are counted and dropped.
    std::unique_ptr<engine::HapticsBackend> nullHaptics;
    // SDL_mixer in the window when a device opens; otherwise the silent backend keeps time.
    std::unique_ptr<engine::SdlAudioBackend> audio;
    // One JSON line per event in the save's folder, windowed or headless.
    std::unique_ptr<engine::AnalyticsClient> analytics;
    std::unique_ptr<engine::AttributionClient> attribution;
    std::unique_ptr<engine::FileRemoteConfigClient> remoteConfig;
    std::unique_ptr<engine::LocalAppServicesPlatform> appServices;
    std::unique_ptr<engine::TestAdNetwork> adNetwork;
    std::optional<engine::FrameImage> lastFrame;
    std::chrono::steady_clock::time_point startedAt;
    std::unique_ptr<ContentWatcher> contentWatcher;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    // A replay's own save folder, removed at the end; empty when --save-dir named one.
    std::filesystem::path replaySaveDir;
    double contentLookedAt = 0;
    std::uint64_t contentLookedAtFrame = 0;
    int contentReloads = 0;
    std::vector<std::string> contentProblems;
    // Driven frames skip the drawing between two shown ones.
    bool drawInFrame = true;
    double lastShownAt = -DRAW_INTERVAL;
    bool shutDown = false;
};
