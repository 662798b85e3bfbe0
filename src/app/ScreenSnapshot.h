#pragma once

#include "platform/core/Reflection.h"

namespace engine {
class TestAdNetwork;
class World;
}  // namespace engine

// The console's `screen`: the play screen as it is laid out for the current screen size, in
// screen pixels with the origin at the lower-left corner (the engine's screen space): the
// coin bar's text, every price tag of a buy zone with the point of the 3-D view it should
// stand over, and every visible text and button. The point is projected as the 3-D pass draws
// the frame, not the way the tags place themselves, so a script can check the one against the
// other. An open upgrade screen is listed as well, tab by tab and row by row, with the path of
// each row's shown buy button, so a script can buy a level by `press`, and an open phone order
// screen with its lines, reward and collect buttons. It only reads the world;
// headless runs get the layout a window of the default size would show.
class ScreenSnapshot {
public:
    static engine::Json Of(const engine::World& world, const engine::TestAdNetwork* adNetwork);
};
