#pragma once

#include <string>

namespace engine {

class World;

// Where scenes come from: the content pipeline in the game, a fixture in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool HasScene(const std::string& name) const = 0;
    // Creates the scene's objects in the world's active scene. Lifecycle calls are held back
    // until the loader activates them. Problems are logged; what could be built stays.
    virtual void BuildScene(World& world, const std::string& name) = 0;
};

}  // namespace engine
