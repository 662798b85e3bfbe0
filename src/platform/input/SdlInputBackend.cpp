/*
 * Turns SDL events into the held keys, pointer, wheel and left stick that Input samples.
 * HandleEvent maps SDL's codes to KeyCode and updates the state through Press, Release and
 * MovePointer; CollectHeldKeys hands over the held set, and OnSampled then clears what belonged to
 * that one sample. Two further sets, pressedSinceSample and releaseAfterSample, keep a key that
 * goes down and up between two samples visible for one of them. Codes without a counterpart become
 * KeyCode::None, which Press ignores.
 */
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

#include <cmath>

namespace engine {

namespace {

// The keys that KeyFor casts straight across, which holds only while KeyCode gives them the same
// numbers as SDL.
bool SameAsAscii(int sdlKeycode) {
    return sdlKeycode == SDLK_BACKSPACE || sdlKeycode == SDLK_TAB || sdlKeycode == SDLK_RETURN ||
           sdlKeycode == SDLK_ESCAPE || sdlKeycode == SDLK_SPACE || sdlKeycode == SDLK_DELETE ||
           (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) ||
           (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z);
}

KeyCode MouseKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

// A, B, X and Y count from JoystickButton0; Back and Start take the numbers the common engines
// give them on a desktop controller, so the back action reads the same key on every platform.
KeyCode ControllerKey(Uint8 button) {
    // Back and Start go first because their SDL numbers lie above Y and would be refused by the
    // range test below.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::JoystickButton7;
        default:
            break;
    }
    // What is left above Y, such as the shoulder buttons and the D-pad, has no key here. Below it,
    // B is SDL's button 1 and becomes JoystickButton1, which Input::GetBackDown asks for.
    if (button > SDL_CONTROLLER_BUTTON_Y) {
        return KeyCode::None;
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}

float StickAxis(Sint16 value) {
    // Sint16 reaches -32768 but only +32767, so the quotient is held at -1 to keep the stick
    // within its range.
    return std::fmax(-1.0f, static_cast<float>(value) / SdlInputBackend::STICK_RANGE);
}

}  // namespace

SdlInputBackend::~SdlInputBackend() {
    // The controller is owned here, so the backend has to be destroyed before SDL shuts down.
    if (controller) {
        SDL_GameControllerClose(controller);
    }
}

KeyCode SdlInputBackend::KeyFor(int sdlKeycode) {
    if (SameAsAscii(sdlKeycode)) {
        return static_cast<KeyCode>(sdlKeycode);
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
        // Both enumerations run F1 to F12 without gaps: F5 is 4 past SDLK_F1 and so becomes F1 +
        // 4.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKeycode - SDLK_F1));
    }
    switch (sdlKeycode) {
        case SDLK_AC_BACK:  // a phone's back key reads as Escape, as the engines deliver it
            return KeyCode::Escape;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A key kept down sends repeats. Taken as presses, they would bring back a key that
            // ReleaseAll has just let go and hold back real releases.
            if (event.key.repeat == 0) {
                Press(KeyFor(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            Release(KeyFor(event.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A click carries its own position, so the pointer is right even when no motion event
            // came before it.
            MovePointer(event.button.x, event.button.y);
            Press(MouseKey(event.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            MovePointer(event.button.x, event.button.y);
            Release(MouseKey(event.button.button));
            break;
        case SDL_MOUSEMOTION:
            MovePointer(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            // As the system reports it, so a player's "natural" scrolling setting holds.
            scroll += Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL's which is a device index when a controller is added but an instance id when one
            // is removed, so the two numbers must not be mixed.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            Press(ControllerKey(event.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            Release(ControllerKey(event.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick.x = StickAxis(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL counts down as positive.
                stick.y = -StickAxis(event.caxis.value);
            }
            break;
        default:
            break;
    }
}

// Applies to pointer events from now on; the position already stored is not rescaled.
void SdlInputBackend::SetWindowMetrics(int heightInPoints, float scale) {
    windowHeight = heightInPoints;
    pixelsPerPoint = scale;
}

// Forgets waiting releases and presses not yet sampled too, so the next sample sees no key held
// and reports those seen before as gone up. The pointer and the wheel stay as they are, and the
// stick reads 0 until its next motion event.
void SdlInputBackend::ReleaseAll() {
    held.clear();
    pressedSinceSample.clear();
    releaseAfterSample.clear();
    stick = Vector2::Zero();
}

void SdlInputBackend::CollectHeldKeys(std::vector<KeyCode>& keys) const {
    keys.insert(keys.end(), held.begin(), held.end());
}

void SdlInputBackend::OnSampled() {
    // The sample has now seen these short presses, so they end here: down in this sample, up in
    // the next.
    for (KeyCode key : releaseAfterSample) {
        held.erase(key);
    }
    releaseAfterSample.clear();
    pressedSinceSample.clear();
    scroll = Vector2::Zero();
}

void SdlInputBackend::Press(KeyCode key) {
    if (key == KeyCode::None) {
        return;
    }
    held.insert(key);
    pressedSinceSample.insert(key);
    // Down, up and down again between two samples ends with the key held, so the waiting release
    // must be cancelled.
    releaseAfterSample.erase(key);
}

void SdlInputBackend::Release(KeyCode key) {
    // No sample has seen this press yet. Erasing the key now would lose a quick tap altogether, so
    // it stays in held until OnSampled; a key pressed before the last sample goes at once.
    if (pressedSinceSample.contains(key)) {
        releaseAfterSample.insert(key);
    } else {
        held.erase(key);
    }
}

void SdlInputBackend::MovePointer(int x, int y) {
    // SDL counts y down from the top in points, Input up from the bottom in pixels: with a height
    // of 600 and a scale of 2, y = 100 becomes (600 - 100) * 2 = 1000.
    pointer = {static_cast<float>(x) * pixelsPerPoint,
               static_cast<float>(windowHeight - y) * pixelsPerPoint};
}

void SdlInputBackend::OpenController(int deviceIndex) {
    // One controller at a time: others added while it is open are ignored. A failed open leaves
    // null, so the next one added is tried.
    if (!controller) {
        controller = SDL_GameControllerOpen(deviceIndex);
    }
}

void SdlInputBackend::CloseController(int instanceId) {
    // Only the controller in use counts; the removal of another one changes nothing.
    if (controller &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instanceId) {
        SDL_GameControllerClose(controller);
        // Null lets OpenController take the next one and keeps the destructor from closing this
        // one again.
        controller = nullptr;
        // A controller that is gone sends no more motion, so a tilted stick would otherwise stay
        // tilted.
        stick = Vector2::Zero();
    }
}

}  // namespace engine
