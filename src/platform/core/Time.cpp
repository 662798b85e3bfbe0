/*
 * Answers the game's time queries from the current world's frame clock, or its wall clock for Now.
 * The world is looked up on each call, so nothing is cached here and a change of world shows at
 * once.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace engine {

namespace {
const FrameClock& Clock() {
    return World::Current().Clock();
}
}  // namespace

float Time::GameTime() {
    const FrameClock& clock = Clock();
    // Both branches follow the same flag as DeltaTime, so time and step agree within a physics
    // step.
    return static_cast<float>(clock.inFixedStep ? clock.fixedTime : clock.time);
}

float Time::DeltaTime() {
    const FrameClock& clock = Clock();
    return static_cast<float>(clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime);
}

float Time::UnscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Clock().unscaledDeltaTime);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(Clock().fixedDeltaTime);
}
float Time::FixedTime() {
    return static_cast<float>(Clock().fixedTime);
}
float Time::TimeScale() {
    return static_cast<float>(Clock().timeScale);
}
void Time::SetTimeScale(float scale) {
    World::Current().SetTimeScale(scale);
}
std::uint64_t Time::FrameCount() {
    return Clock().frameCount;
}
DateTime Time::Now() {
    return World::Current().GetWallClock().Now();
}

}  // namespace engine
