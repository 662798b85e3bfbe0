/*
 * Starts the game by asking the GameManager for the starting map, or logs an error without one.
 */
#include "flow/SplashScene.h"

#include "flow/GameManager.h"
#include "platform/core/Debug.h"

void SplashScene::Start() {
    if (GameManager* manager = GameManager::Ins()) {
        manager->LoadMap(startMapIndex);
    } else {
        engine::Debug::LogError(
            "The splash scene has no GameManager: check content/scenes/Splash.json");
    }
}
