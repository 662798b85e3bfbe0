#pragma once

namespace engine {

class World;

// The developer's ImGui window (toggled with F1 by the window code): frame time, object,
// tween, routine and navigation agent counts, the stored preferences and a time-scale slider.
// Call between ImGui::NewFrame and ImGui::Render; hidden, it emits nothing.
class DeveloperOverlay {
public:
    static void Draw(World& world, bool visible);
};

}  // namespace engine
