#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/GameWindow.h"

// Render tests open a real window on the display (make test provides one with Xvfb) and skip
// where there is none.
namespace render_test {

inline constexpr const char* NO_DISPLAY =
    "no display to render on: run the tests under xvfb-run -a (make test does)";

inline bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The game's window at its default portrait size, without vsync so frames do not wait.
inline std::unique_ptr<engine::GameWindow> OpenWindow(std::string& error) {
    engine::WindowSettings settings;
    settings.vsync = false;
    return engine::GameWindow::Open(settings, error);
}

}  // namespace render_test
