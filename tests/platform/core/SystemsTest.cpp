#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

// Engine systems may add and remove systems from inside a system: a navigation system that
// ends itself, a tool that hooks a frame phase while another one runs.
TEST(WorldSystems, SystemsAddedOrRemovedWhileRunningTakeEffectSafely) {
    World world;
    std::vector<std::string> ran;
    // The captured block makes the callable too big to store inline, as real systems are.
    auto payload = std::make_shared<std::string>("late");
    World::SystemId self = 0;
    self = world.AddSystem(SystemPhase::Update, [&, payload] {
        ran.push_back("self-removing");
        world.RemoveSystem(self);
        world.AddSystem(SystemPhase::Update, [&, payload] { ran.push_back(*payload); });
        ran.push_back("still alive after removing itself");
    });
    const World::SystemId other =
        world.AddSystem(SystemPhase::Update, [&] { ran.push_back("other"); });

    world.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"self-removing", "still alive after removing itself",
                                             "other"}))
        << "a system added during the phase waits for the next frame";

    ran.clear();
    world.RemoveSystem(other);
    world.Frame(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

}  // namespace
