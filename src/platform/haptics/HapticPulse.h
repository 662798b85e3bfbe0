#pragma once

namespace engine {

// The pulse kinds of the haptics layer; the game only asks for the soft impact.
enum class HapticPulse {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8
};

}  // namespace engine
