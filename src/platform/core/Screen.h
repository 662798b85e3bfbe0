#pragma once

namespace engine {

// The size of the game's screen in pixels and its sleep setting. Headless runs use the
// window's default portrait size, so layouts are the same as on screen.
class Screen {
public:
    static constexpr int NEVER_SLEEP = -1;

    static int Width() { return width; }
    static int Height() { return height; }
    static void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }
    static int SleepTimeout() { return sleepTimeout; }
    static void SetSleepTimeout(int value) { sleepTimeout = value; }

private:
    static inline int width = 540;
    static inline int height = 960;
    static inline int sleepTimeout = 0;
};

}  // namespace engine
