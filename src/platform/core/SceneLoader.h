#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace engine {

class SceneSource;
class World;

// Loads scenes by name, one at a time, in single mode: activating a load unloads every
// scene but the persistent one (its objects get OnDisable, OnDestroy), then builds the new
// scene and wakes it. A load is activated `framesToLoad` frames after it was asked for.
class SceneLoader {
public:
    SceneLoader(World& world, int framesToLoad);

    void SetSource(SceneSource* source) { sceneSource = source; }
    // Null, with an error in the log, when no scene of that name exists.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    bool HasScene(const std::string& name) const;

    const Scene& ActiveScene() const { return scenes.back(); }
    const std::vector<Scene>& LoadedScenes() const { return scenes; }
    bool IsLoading() const { return !queue.empty(); }

    // Runs at the start of every frame.
    void Integrate();

    Event<const Scene&> sceneLoaded;
    Event<const Scene&> sceneUnloaded;

private:
    void Activate(AsyncOperation& operation);
    void UnloadAll();

    World& world;
    int framesToLoad;
    SceneSource* sceneSource = nullptr;
    std::deque<std::shared_ptr<AsyncOperation>> queue;
    std::vector<Scene> scenes;
    int nextHandle = PERSISTENT_SCENE + 1;
};

}  // namespace engine
