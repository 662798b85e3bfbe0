/*
 * Checks which keys and controller buttons count as the back action and that each press is
 * reported on one frame only. Hand-made SDL events go into the window backend through HandleEvent,
 * the next World::Frame takes them in, and Input::GetBackDown is read afterwards. The backend is
 * installed globally, so the fixture sets it before each test and removes it after.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/SdlInputBackend.h"

using namespace engine;

namespace {

// SDL_Event is a union, so the type decides which member is meaningful. Only the key code is
// filled in; a case that depends on the scan code or modifiers would have to set those too.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event ControllerEvent(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
}

// A press and its matching release, together with whether the press must read as back.
struct BackCase {
    std::string name;
    friend void PrintTo(const BackCase& given, std::ostream* out) { *out << given.name; }
    SDL_Event down;
    SDL_Event up;
    bool isBack;
};

class BackActionTest : public ::testing::TestWithParam<BackCase> {
protected:
    World world;
    // Shared between the fixture and Input: the test keeps its own handle so that it can feed
    // events in while Input reads from the same object.
    std::shared_ptr<SdlInputBackend> window = std::make_shared<SdlInputBackend>();

    void SetUp() override {
        Input::SetBackend(window);
        // Called before any frame has run, so that the input state is already in place when the
        // first frame is stepped.
        InputState::Of(world);
    }
    void TearDown() override { Input::SetBackend(nullptr); }
};

// What the window's devices deliver reads as the back action on the one frame it went down,
// and only for the keys and buttons that mean "back".
TEST_P(BackActionTest, ReadsOnTheFrameTheKeyOrButtonGoesDown) {
    const BackCase& given = GetParam();
    world.Frame(0.02);
    EXPECT_FALSE(Input::GetBackDown());

    window->HandleEvent(given.down);
    world.Frame(0.02);
    EXPECT_EQ(Input::GetBackDown(), given.isBack);
    // No release has been sent yet, so the key is still down here and the action must already read
    // false.
    world.Frame(0.02);
    EXPECT_FALSE(Input::GetBackDown()) << "held is not asked again";

    window->HandleEvent(given.up);
    world.Frame(0.02);
    EXPECT_FALSE(Input::GetBackDown());
}

// Four inputs must trigger the action and two must not. Controller A and Backspace guard against a
// mapping that is too wide; for them every read in the test has to be false.
INSTANTIATE_TEST_SUITE_P(
    Input, BackActionTest,
    ::testing::Values(
        BackCase{"Escape", KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYUP, SDLK_ESCAPE),
                 true},
        BackCase{"PhoneBackKey", KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK),
                 KeyEvent(SDL_KEYUP, SDLK_AC_BACK), true},
        BackCase{"ControllerB", ControllerEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                 ControllerEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), true},
        BackCase{"ControllerBack",
                 ControllerEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
                 ControllerEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK), true},
        BackCase{"ControllerA", ControllerEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                 ControllerEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), false},
        BackCase{"Backspace", KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE),
                 KeyEvent(SDL_KEYUP, SDLK_BACKSPACE), false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
