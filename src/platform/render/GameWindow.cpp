/*
 * Owns the SDL window, its OpenGL context, the renderers, the input and the ImGui context, and
 * carries a frame from events to the screen. Open runs Create on an empty object; when a step
 * fails, the destructor takes down what had been started. In a frame, PollEvents passes events to
 * ImGui, the world and the input, Render draws the camera images, the world and the interface in
 * that order, and Present shows the result. UpdateMetrics refreshes the drawable size and the
 * pixel ratio that these steps share.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/haptics/RumbleHaptics.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/render/CameraView.h"
#include "platform/render/DeveloperOverlay.h"
#include "platform/render/UiRenderer.h"

namespace engine {

namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

// A variable that is set but empty counts as not set.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to drawing nowhere when there is no desktop; a player would see nothing, so
// that counts as no display unless it was asked for by name.
bool DrawsNowhere(const char* driver) {
    // SDL returns null when no video driver is running, and a std::string must not be built from
    // null.
    const std::string name = driver ? driver : "";
    return (name == "offscreen" || name == "dummy") && !Set("SDL_VIDEODRIVER");
}

bool MouseEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
           event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<GameWindow> opened(new GameWindow());
    if (!opened->Create(settings, error)) {
        // Leaving here destroys the half-built window, so its destructor releases what Create had
        // got so far.
        return nullptr;
    }
    return opened;
}

// A display server that is busy (a virtual one under load, many windows opened and closed in a
// row) can refuse a connection for a moment, and SDL then quietly picks a driver that draws
// nowhere; a few short retries ride that out.
bool GameWindow::StartVideo(std::string& error) {
    // Five attempts mean at most four waits of 200 ms, so a start without a usable display is held
    // up by about 0.8 seconds.
    constexpr int ATTEMPTS = 5;
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
            error = std::string("no display to open a window on (") + SDL_GetError() + ")";
            return false;
        }
        subsystemsStarted = true;
        // The last attempt returns true even with a driver that draws nowhere. SDL then stays up,
        // and Create can name that driver in its message.
        if (!DrawsNowhere(SDL_GetCurrentVideoDriver()) || attempt == ATTEMPTS) {
            return true;
        }
        SDL_QuitSubSystem(SUBSYSTEMS);
        // Kept in step with SDL's own count of starts, so the destructor does not quit the
        // subsystems a second time.
        subsystemsStarted = false;
        SDL_Delay(200);
    }
    return true;
}

bool GameWindow::Create(const WindowSettings& settings, std::string& error) {
    // SIGINT and SIGTERM belong to the game, which runs the quit-time saves on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (!StartVideo(error)) {
        return false;
    }
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display to open a window on (only SDL's ") +
                SDL_GetCurrentVideoDriver() + " video driver works here)";
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        return false;
    }
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return false;
    }
    // Works on the current context, which SDL_GL_CreateContext has just made current. The
    // renderers below need that context too.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    try {
        renderer = std::make_unique<GlRenderer>();
        imageRenderer = std::make_unique<GlRenderer>();
        cameraImages = std::make_unique<CameraImageRenderer>();
    } catch (const std::runtime_error& failure) {
        // A renderer that throws std::runtime_error ends as an ordinary failure with its text as
        // the reason; other exceptions pass through to the caller.
        error = failure.what();
        return false;
    }
    // Must exist before UpdateMetrics runs, which hands the window's measures to it.
    input = std::make_shared<SdlInputBackend>();
    // The controller is looked up through the input when the function is called, not fixed here.
    haptics = std::make_unique<RumbleHaptics>([this] { return input->Controller(); });
    StartImGui(settings);
    UpdateMetrics();
    return true;
}

void GameWindow::StartImGui(const WindowSettings& settings) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay's layout is worth a file in the working folder.
    io.IniFilename = nullptr;
    if (std::filesystem::exists(settings.fontPath)) {
        io.Fonts->AddFontFromFileTTF(settings.fontPath.c_str(), FONT_PIXELS);
    } else {
        Debug::LogError("Font '" + settings.fontPath +
                        "' is missing (package fonts-dejavu-core): texts use ImGui's own font");
        ImFontConfig config;
        config.SizePixels = FONT_PIXELS;
        io.Fonts->AddFontDefault(&config);
    }
    // Text in ImGui's own windows is drawn at half the size the font was loaded at, so a font
    // loaded at 40 pixels would show at 20.
    io.FontGlobalScale = 0.5f;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set after both backends are up, since the destructor shuts both of them down when it sees
    // this flag.
    imguiStarted = true;
}

// Takes things down in the reverse order of their need: ImGui's backends and the renderers delete
// GL objects, so they go while the context still exists, then the context, the window and SDL
// itself. Each check covers a Create that stopped halfway.
GameWindow::~GameWindow() {
    if (imguiStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    cameraImages.reset();
    imageRenderer.reset();
    renderer.reset();
    input.reset();
    if (glContext) {
        SDL_GL_DeleteContext(glContext);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    if (subsystemsStarted) {
        SDL_QuitSubSystem(SUBSYSTEMS);
    }
}

void GameWindow::UpdateMetrics() {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // A window 800 points high with 1600 drawable pixels gives a ratio of 2. A height of 0 falls
    // back to 1 and avoids the division.
    pixelsPerPoint = pointsHigh > 0 ? static_cast<float>(drawableHeight) / pointsHigh : 1.0f;
    input->SetWindowMetrics(pointsHigh, pixelsPerPoint);
    Screen::SetSize(drawableWidth, drawableHeight);
}

void GameWindow::PollEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) {
            world.RequestQuit();
        } else if (event.type == SDL_WINDOWEVENT) {
            OnWindowEvent(world, event.window.event);
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            // Repeats of a held key are left out above, so holding F11 or F1 switches once and
            // does not flicker.
            if (event.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
            } else if (event.key.keysym.sym == SDLK_F1) {
                overlayVisible = !overlayVisible;
            }
        }
        // Clicks on the overlay are the overlay's, not the mart's.
        if (!(MouseEvent(event) && overlayVisible && ImGui::GetIO().WantCaptureMouse)) {
            input->HandleEvent(event);
        }
    }
    // The events may have resized the window, so the sizes are measured again before the caller
    // goes on.
    UpdateMetrics();
}

void GameWindow::OnWindowEvent(World& world, int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The key-up events may go to another window once the focus is gone, so keys held now
            // would otherwise seem to stay down.
            input->ReleaseAll();
            world.SetPaused(PauseReason::FocusLost, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Focus and minimising pause under separate reasons, and each event here clears only
            // its own.
            world.SetPaused(PauseReason::FocusLost, false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            input->ReleaseAll();
            world.SetPaused(PauseReason::Minimized, true);
            break;
        // A minimised window can come back maximised, so either event ends that pause.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            world.SetPaused(PauseReason::Minimized, false);
            break;
        default:
            break;
    }
}

void GameWindow::ToggleFullscreen() {
    // The desktop flag contains the plain fullscreen bit, so this test is true for both kinds of
    // fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

RenderStats GameWindow::Render(World& world) {
    UpdateMetrics();
    // Comes first because the interface uses these textures in the same frame, and because it
    // leaves the window's framebuffer bound for the main pass.
    cameraImages->Draw(world, *imageRenderer);
    const float aspect =
        drawableHeight > 0 ? static_cast<float>(drawableWidth) / drawableHeight : 1.0f;
    const CameraView view = CameraView::OfMainCamera(aspect);
    if (UiRenderer::HidesWorld(world)) {
        // The scene is kept between frames, so it is emptied here; otherwise the parts collected
        // last time would be drawn again.
        scene.Clear();
    } else {
        scene.SetDetailView(DetailView(view, drawableHeight));
        scene.Collect(world);
        scene.AddFloor();
    }
    scene.SortSeeThrough(view.eye);
    const RenderStats stats = renderer->Draw(scene, view, drawableWidth, drawableHeight);
    // Drawn after the world so that it lies on top.
    DrawInterface(world);
    return stats;
}

void GameWindow::DrawInterface(World& world) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The UI is laid out in pixels, as Screen reports them; ImGui then works in pixels too.
    ImGuiIO& io = ImGui::GetIO();
    // The SDL backend has just filled in the size in window points. It is replaced here, before
    // ImGui::NewFrame reads it.
    io.DisplaySize = ImVec2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui marks a missing mouse with -FLT_MAX, which must stay as it is: doubled, it would
    // overflow to minus infinity.
    if (io.MousePos.x > -FLT_MAX) {
        io.MousePos = ImVec2(io.MousePos.x * pixelsPerPoint, io.MousePos.y * pixelsPerPoint);
    }
    ImGui::NewFrame();
    // The background list lies behind all ImGui windows, so the developer overlay covers the
    // game's UI.
    UiRenderer::Draw(
        world, *ImGui::GetBackgroundDrawList(),
        Vector2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)));
    DeveloperOverlay::Draw(world, overlayVisible);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// With vsync on, the swap can wait for the display's next refresh.
void GameWindow::Present() {
    SDL_GL_SwapWindow(window);
}

// Uses the size from the last UpdateMetrics, the same one Render drew with if no events were
// polled since.
FrameImage GameWindow::ReadFrame() const {
    return GlRenderer::ReadPixels(drawableWidth, drawableHeight);
}

Vector2 GameWindow::DrawableSize() const {
    return {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
}

}  // namespace engine
