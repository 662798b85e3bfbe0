#pragma once

#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/CameraImageRenderer.h"
#include "platform/render/FrameImage.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderScene.h"

struct SDL_Window;

namespace engine {

class RumbleHaptics;
class SdlInputBackend;
class World;

struct WindowSettings {
    static constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    std::string title = "Corner Mart";
    // Portrait, in points; a high-DPI screen gives more pixels.
    int width = 540;
    int height = 960;
    bool vsync = true;
    std::string fontPath = DEJAVU_SANS;
};

// The game's window: an SDL2 window with an OpenGL 3.3 core context, the 3-D pass, the UI and
// the developer overlay through ImGui, SDL input and controller rumble. Resizable, high-DPI
// aware; F11 toggles fullscreen and F1 the overlay.
//
// Each frame: PollEvents before World::Frame, Render from the world's render phase (or after
// the frame), Present last. Closing the window asks the world to quit; losing and regaining
// focus pauses and resumes it.
class GameWindow {
public:
    // Text size the UI font is rasterised at; the overlay shows it at half that, and big UI
    // texts stay sharp.
    static constexpr float FONT_PIXELS = 32.0f;

    // Null with the reason in `error` when no window can be opened (no display, no OpenGL 3.3).
    static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void PollEvents(World& world);
    RenderStats Render(World& world);
    void Present();
    // The frame drawn last, before Present shows it.
    FrameImage ReadFrame() const;

    std::shared_ptr<SdlInputBackend> Input() const { return input; }
    RumbleHaptics& Haptics() { return *haptics; }
    // Pixels of the drawable area, which Screen reports as well.
    Vector2 DrawableSize() const;
    bool OverlayVisible() const { return overlayVisible; }
    void ToggleFullscreen();

private:
    GameWindow() = default;
    bool StartVideo(std::string& error);
    bool Create(const WindowSettings& settings, std::string& error);
    void StartImGui(const WindowSettings& settings);
    void UpdateMetrics();
    void OnWindowEvent(World& world, int windowEvent);
    void DrawInterface(World& world);

    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    bool subsystemsStarted = false;
    bool imguiStarted = false;
    bool overlayVisible = false;
    int drawableWidth = 0;
    int drawableHeight = 0;
    float pixelsPerPoint = 1.0f;
    std::shared_ptr<SdlInputBackend> input;
    std::unique_ptr<RumbleHaptics> haptics;
    std::unique_ptr<GlRenderer> renderer;
    // Camera images draw with a renderer of their own, so that their scenes do not overwrite
    // the instance buffers the main pass keeps from frame to frame.
    std::unique_ptr<GlRenderer> imageRenderer;
    std::unique_ptr<CameraImageRenderer> cameraImages;
    RenderScene scene;
};

}  // namespace engine
