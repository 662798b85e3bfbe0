/*
 * Works through a queue of scene loads, advancing only the front one by a step per Integrate call.
 * When its frames are up and activation is allowed, the old scenes are torn down, the new one is
 * built and woken, and only then do listeners and waiting routines hear of it.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"

namespace engine {

// At least one frame, which also keeps the division in Integrate away from zero.
SceneLoader::SceneLoader(World& world, int framesToLoad)
    : world(world), framesToLoad(std::max(1, framesToLoad)) {
    // Objects made before any load live in an untitled scene, replaced by the first load.
    scenes.push_back(Scene{nextHandle++, ""});
}

bool SceneLoader::HasScene(const std::string& name) const {
    return sceneSource && sceneSource->HasScene(name);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name +
                        "' cannot be loaded: there is no such scene in content/scenes");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(name);
    queue.push_back(operation);
    return operation;
}

// t = frame of the request, then one step of progress per frame; the load activates
// `framesToLoad` frames later unless activation is held back, which parks it at 0.9.
void SceneLoader::Integrate() {
    if (queue.empty()) {
        return;
    }
    // Shared ownership keeps the operation alive after it is popped below.
    std::shared_ptr<AsyncOperation> operation = queue.front();
    ++operation->framesWaited;
    const float share =
        static_cast<float>(operation->framesWaited) / static_cast<float>(framesToLoad);
    // With framesToLoad 3 the steps read 0.3, 0.6 and 0.9; the cap holds while activation is held
    // back.
    operation->progress = std::min(0.9f, 0.9f * share);
    if (operation->framesWaited < framesToLoad || !operation->allowActivation) {
        return;
    }
    queue.pop_front();
    Activate(*operation);
}

void SceneLoader::UnloadAll() {
    // Handles are copied because the list is emptied before any object is destroyed.
    std::vector<Scene> unloaded = scenes;
    scenes.clear();
    for (const Scene& scene : unloaded) {
        for (GameObject* root : world.RootObjects(scene.handle)) {
            world.DestroyNow(*root);
        }
    }
    world.ReleaseForgotten();
    for (const Scene& scene : unloaded) {
        sceneUnloaded.Invoke(scene);
    }
}

void SceneLoader::Activate(AsyncOperation& operation) {
    UnloadAll();
    scenes.push_back(Scene{nextHandle++, operation.SceneName()});
    const Scene loaded = scenes.back();
    {
        World::Construction construction(world);
        sceneSource->BuildScene(world, operation.SceneName());
    }
    // Waking starts after the whole scene is built, so early objects can find later ones.
    for (GameObject* root : world.RootObjects(loaded.handle)) {
        world.Activate(*root);
    }
    Debug::Log("[Scene] Loaded '" + loaded.name + "'");
    sceneLoaded.Invoke(loaded);
    operation.progress = 1.0f;
    // Set before the waiters are resumed, as their condition asks for it.
    operation.done = true;
    operation.completed.Invoke();
    world.Routines().ResumeWaitersOf(&operation);
}

}  // namespace engine
