#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

// The developer's ImGui window (toggled with F1 by the window code): frame time, object,
// tween, routine and navigation agent counts, the stored preferences, a time-scale slider and
// the notices the game posts.
// Call between ImGui::NewFrame and ImGui::Render; hidden, it emits nothing.
class DeveloperOverlay {
public:
    static void Draw(World& world, bool visible);
    // Lines shown in red at the top of the window until replaced (the faults of content that
    // was refused, say); empty shows none.
    static void SetNotices(std::vector<std::string> lines);
    static const std::vector<std::string>& Notices();
};

}  // namespace engine
