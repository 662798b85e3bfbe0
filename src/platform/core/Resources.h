#pragma once

#include <string>
#include <string_view>

#include "platform/core/ResourceSource.h"

namespace engine {

// Stored templates and assets by path, as the game asks for them ("GUI/" + name). The
// folder part of a path is matched without regard to case, so the game's "GUI/LoadingGUI"
// finds content/gui/LoadingGUI.json.
class Resources {
public:
    static void SetSource(ResourceSource* source);
    static ResourceSource* Source();

    // Null, with nothing logged, when there is no such template: callers report it themselves.
    static GameObject* LoadTemplate(std::string_view path);
    static Asset* LoadAsset(std::string_view path);
    template <class A>
    static A* Load(std::string_view path) {
        return dynamic_cast<A*>(LoadAsset(path));
    }

    // "GUI/LoadingGUI" -> "gui/LoadingGUI".
    static std::string NormalisePath(std::string_view path);
};

}  // namespace engine
