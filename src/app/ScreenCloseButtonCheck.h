#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

// The part of `content check` that knows the game's screens: every screen template under gui/
// must carry a working close button, or a player who opens it cannot get back to the mart. The
// loading screen is the one screen that closes itself. A working close button is an object
// below the screen's root, active there, with an interactable Button, a CloseButton that
// closes this screen, and a graphic (on it or below it) that takes the tap.
class ScreenCloseButtonCheck {
public:
    static constexpr const char* EXEMPT_SCREEN = "gui/LoadingGUI";

    static std::vector<engine::ContentProblem> Check(const std::filesystem::path& contentRoot,
                                                     const engine::TypeRegistry& registry);
    // Why the screen cannot be closed by a tap; empty when it can.
    static std::string WhyNotClosable(const engine::GameObject& screenRoot);

private:
    static std::string WhyNotWorking(const engine::GameObject& screenRoot,
                                     const engine::GameObject& closeObject);
};
