/*
 * Answers the game's static input queries from the InputState of the current world, which State()
 * finds or makes on each call. The answers come from the last sample taken, not from the device
 * itself. The backend and the tap belong to no world: they sit in function-local statics that
 * InputState reads each time it samples, so a replacement takes effect at the next sample.
 */
#include "platform/input/Input.h"

#include <set>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"

namespace engine {

namespace {

class NoDevices final : public InputBackend {
public:
    void CollectHeldKeys(std::vector<KeyCode>&) const override {}
    Vector2 PointerPosition() const override { return Vector2::Zero(); }
};

// Returned by reference so that SetBackend can replace the pointer in place. It starts as a
// NoDevices and SetBackend puts one back for null, so Backend() can dereference it without a
// check.
std::shared_ptr<InputBackend>& InstalledBackend() {
    static std::shared_ptr<InputBackend> backend = std::make_shared<NoDevices>();
    return backend;
}

InputState& State() {
    // Needs a current world. The first call for a world also takes its first sample.
    return InputState::Of(World::Current());
}

const InputAxis* FindAxis(std::string_view axisName) {
    const InputAxis* axis = State().FindAxis(axisName);
    if (!axis) {
        // Shared by all worlds for the whole run: a name asked for every frame is logged once,
        // since insert reports false in second from then on.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(axisName)).second) {
            Debug::LogError("Input axis '" + std::string(axisName) +
                            "' is not set up: the axes are 'Horizontal' and 'Vertical'");
        }
    }
    return axis;
}

// Relies on the mouse key codes being consecutive: button 2 becomes Mouse0 + 2, which is Mouse2.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// Tested before MouseKey in the queries below, so that a number such as 5 reads as not pressed
// instead of turning into some other key's code.
bool IsMouseButton(int button) {
    return button >= 0 && button <= 2;
}

}  // namespace

void Input::SetBackend(std::shared_ptr<InputBackend> backend) {
    InstalledBackend() = backend ? std::move(backend) : std::make_shared<NoDevices>();
}

InputBackend& Input::Backend() {
    return *InstalledBackend();
}

namespace {
InputTap*& InstalledTap() {
    static InputTap* tap = nullptr;
    return tap;
}
}  // namespace

void Input::SetTap(InputTap* tap) {
    // The caller keeps the tap alive while it is installed and passes null before destroying it.
    InstalledTap() = tap;
}

InputTap* Input::Tap() {
    return InstalledTap();
}

float Input::GetAxis(std::string_view axisName) {
    const InputAxis* axis = FindAxis(axisName);
    return axis ? axis->Value() : 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName) {
    const InputAxis* axis = FindAxis(axisName);
    return axis ? axis->RawValue() : 0.0f;
}

bool Input::GetKey(KeyCode key) {
    return State().Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return State().WentDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return State().WentUp(key);
}

bool Input::GetBackDown() {
    return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::JoystickButton1) ||
           GetKeyDown(KeyCode::JoystickButton6);
}

bool Input::AnyKey() {
    return State().AnyHeld();
}

bool Input::GetMouseButton(int button) {
    return IsMouseButton(button) && State().Held(MouseKey(button));
}

bool Input::GetMouseButtonDown(int button) {
    return IsMouseButton(button) && State().WentDown(MouseKey(button));
}

bool Input::GetMouseButtonUp(int button) {
    return IsMouseButton(button) && State().WentUp(MouseKey(button));
}

Vector3 Input::MousePosition() {
    return Vector3(State().Pointer());
}

Vector2 Input::MouseScrollDelta() {
    return State().ScrollDelta();
}

}  // namespace engine
