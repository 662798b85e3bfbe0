#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

// The keys the automation console can hold, by the names the engine's key codes carry:
// "A" to "Z", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Return", "Escape",
// and a controller's "ControllerB" and "ControllerBack".
class ConsoleKeys {
public:
    static std::optional<engine::KeyCode> Find(std::string_view name);
    static std::vector<std::string> Names();
    // The key of that name; a console error naming every key when there is none.
    static engine::KeyCode Named(std::string_view name);
};
