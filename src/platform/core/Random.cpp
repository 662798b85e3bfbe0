/*
 * Each static call looks up the current world anew and forwards to its generator, so nothing is
 * cached here and a change of current world takes effect on the next call.
 */
#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace engine {

int Random::Range(int a, int b) {
    return World::Current().Random().Range(a, b);
}
float Random::Range(float a, float b) {
    return World::Current().Random().Range(a, b);
}
float Random::Value() {
    return World::Current().Random().Value();
}
Vector2 Random::InsideUnitCircle() {
    return World::Current().Random().InsideUnitCircle();
}
Vector3 Random::InsideUnitSphere() {
    return World::Current().Random().InsideUnitSphere();
}
void Random::InitState(std::uint64_t seed) {
    World::Current().Random().Seed(seed);
}

}  // namespace engine
