#include "flow/SplashScene.h"

#include <string>

#include "platform/core/SceneManager.h"

void SplashScene::Start() {
    engine::SceneManager::LoadSceneAsync("Map " + std::to_string(startMapIndex));
}
