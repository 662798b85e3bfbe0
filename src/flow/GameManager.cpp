/*
 * Switches maps behind a loading screen and triggers vibration. LoadMap refuses an index without a
 * scene, otherwise records it and starts the LoadingSequence coroutine, which carries on over
 * later frames. The screen controller and the saved settings are singletons that may be absent,
 * and the steps that need them are then skipped.
 */
#include "flow/GameManager.h"

#include <string>

#include "data/DataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "services/Vibrator.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"

using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    engine::Debug::Log("Target frame rate: " +
                       std::to_string(engine::Application::TargetFrameRate()));
}

bool GameManager::LoadMap(int index) {
    if (!MapExists(index)) {
        engine::Debug::LogWarning("GameManager: there is no map " + std::to_string(index) +
                                  " (no scene '" + MapSceneName(index) +
                                  "'), so the game stays in map " +
                                  std::to_string(currentMapIndex));
        return false;
    }
    currentMapIndex = index;
    StartCoroutine(LoadingSequence(index));
    // True means the load has started, not that the new map is ready.
    return true;
}

std::string GameManager::MapSceneName(int index) {
    return "Map " + std::to_string(index);
}

bool GameManager::MapExists(int index) {
    return engine::SceneManager::SceneExists(MapSceneName(index));
}

// t = 0       tweens stopped (no end callbacks), "LoadingGUI" opened, "Map {m}" requested
// t = done    the new map's objects are awake; its first frames run under the cover
// done + 1.5  "LoadingGUI" closed (game seconds)
engine::Routine GameManager::LoadingSequence(int mapIndex) {
    // Runs before ShowGUI so that it cannot kill tweens started by opening the loading screen.
    engine::Tweens::KillAll(false);
    if (GUIController* controller = GUIController::Ins()) {
        controller->ShowGUI(GuiName::Loading);
    }
    const std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(MapSceneName(mapIndex));
    // Without an operation to wait for, the sequence still goes on to take the cover away.
    if (load) {
        // The lambda holds its own shared pointer, which keeps the operation alive while it is
        // polled.
        const engine::WaitUntil loaded([load] { return load->IsDone(); });
        co_await loaded;
    }
    co_await engine::WaitForSeconds(1.5);
    // Looked up again, because the controller may have changed during the waits.
    if (GUIController* controller = GUIController::Ins()) {
        controller->HideGUI(GuiName::Loading);
    }
}

void GameManager::Vibrate() {
    if (DataManager* data = DataManager::Ins(); data && data->CanVibrate()) {
        Vibrator::SoftVibrate();
    }
}
