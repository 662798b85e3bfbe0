#pragma once

#include <cstdint>

namespace engine {

// The world's clocks, advanced once per frame by the loop. Kept in double so that a long
// headless run at a fixed step does not drift; read by the game as float seconds.
struct FrameClock {
    double time = 0;          // game time: scaled, constant during a frame
    double deltaTime = 0;     // scaled; the fixed step inside FixedUpdate
    double unscaledTime = 0;  // real time since start (virtual in headless runs)
    double unscaledDeltaTime = 0;
    double fixedTime = 0;  // game time of the last physics step
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // a long frame advances game time by at most this
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
