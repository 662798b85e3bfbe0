#pragma once

namespace engine {

// Application-wide settings the game reads and writes.
class Application {
public:
    // Frames per second the game asks for; the window's loop honours it, headless runs keep
    // their fixed 1/60 s step.
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int value) { targetFrameRate = value; }

private:
    static inline int targetFrameRate = -1;
};

}  // namespace engine
