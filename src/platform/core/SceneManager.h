#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace engine {

// Scene loading of the current world, as the game calls it.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Whether LoadSceneAsync would find a scene of that name.
    static bool SceneExists(const std::string& name);
    static Scene GetActiveScene();
    static Event<const Scene&>& SceneLoaded();
    static Event<const Scene&>& SceneUnloaded();
};

}  // namespace engine
