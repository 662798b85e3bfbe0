/*
 * Forwards the game's scene calls to the loader of whichever world is current at the call. The
 * events are returned by reference, so a subscription lands in that loader's own event.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/World.h"

namespace engine {

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().Scenes().LoadSceneAsync(name);
}

bool SceneManager::SceneExists(const std::string& name) {
    return World::Current().Scenes().HasScene(name);
}

Scene SceneManager::GetActiveScene() {
    return World::Current().Scenes().ActiveScene();
}

Event<const Scene&>& SceneManager::SceneLoaded() {
    return World::Current().Scenes().sceneLoaded;
}

Event<const Scene&>& SceneManager::SceneUnloaded() {
    return World::Current().Scenes().sceneUnloaded;
}

}  // namespace engine
