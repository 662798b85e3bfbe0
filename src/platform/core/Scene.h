#pragma once

#include <string>

namespace engine {

// Handles of the scenes that are always there.
inline constexpr int TEMPLATE_SCENE = -1;   // prefabs and screens: copied, never woken
inline constexpr int PERSISTENT_SCENE = 0;  // objects marked to survive scene loads

struct Scene {
    int handle = TEMPLATE_SCENE;
    std::string name;
    bool IsValid() const { return handle > PERSISTENT_SCENE; }
};

}  // namespace engine
