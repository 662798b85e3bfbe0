#pragma once

#include <string_view>

namespace engine {

class Asset;
class GameObject;

// Where Resources finds stored templates and assets: the content library in the game, a
// fixture in tests.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The root of a template ("gui/LoadingGUI", "prefabs/Crate"); null when there is none.
    virtual GameObject* FindTemplate(std::string_view path) = 0;
    virtual Asset* FindAsset(std::string_view path) = 0;
};

}  // namespace engine
