/*
 * Turns stick values, key lists and taps into simulated input. Hold puts a finger down at a fixed
 * origin, and a system run at the end of that frame moves it out by the value times the joystick's
 * radius; later calls move it at once. Keys use the same virtual input, while taps and wheel turns
 * go straight to the pointer router. The world must outlive the driver, whose destructor
 * unregisters the system.
 */
#include "app/StickDriver.h"

#include "platform/core/GameObject.h"

#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/RectTransform.h"

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerRouter.h"
#include "player/ControlPositionJoyStick.h"

namespace {

// Below this the finger is as good as lifted.
constexpr float LIFTED = 1e-3f;
// The fraction of the screen height at which the finger lands.
constexpr float TOUCH_HEIGHT = 0.3f;

}  // namespace

StickDriver::StickDriver(engine::World& world)
    : world(world), input(std::make_shared<engine::VirtualInput>()) {
    engine::Input::SetBackend(input);
    // The callback captures this, so the destructor has to remove it from the world.
    endOfFrame = world.AddSystem(engine::SystemPhase::EndOfFrame, [this] {
        if (landing) {
            landing = false;
            PlaceFinger();
        }
    });
}

StickDriver::~StickDriver() {
    world.RemoveSystem(endOfFrame);
    engine::Input::SetBackend(nullptr);
}

void StickDriver::Hold(engine::Vector2 stick) {
    held = stick;
    if (stick.Magnitude() < LIFTED) {
        if (touching) {
            input->SetPointer(TouchOrigin(), false);
            touching = false;
        }
        return;
    }
    if (!touching) {
        input->SetPointer(TouchOrigin(), true);
        touching = true;
        landing = true;
        return;
    }
    // While the finger is still landing, a second Hold in the same frame only changes the held
    // value, which the end-of-frame system then uses.
    if (!landing) {
        PlaceFinger();
    }
}

void StickDriver::HoldKeys(const std::vector<engine::KeyCode>& keys) {
    // Old keys are released before the new ones are pressed, so a key in both lists ends up down.
    for (engine::KeyCode key : heldKeys) {
        input->Release(key);
    }
    for (engine::KeyCode key : keys) {
        input->Press(key);
    }
    heldKeys = keys;
}

void StickDriver::Tap(engine::Vector2 screenPoint) {
    engine::PointerRouter& router = engine::PointerRouter::Of(world);
    router.PointerDown(TAP_POINTER, screenPoint);
    router.PointerUp(TAP_POINTER, screenPoint);
}

void StickDriver::Tap(const engine::Component& widget) {
    if (const auto* rect = widget.GetGameObject().GetComponent<engine::RectTransform>()) {
        Tap(engine::RectTransformUtility::WorldRect(*rect).Center());
    }
}

void StickDriver::Scroll(engine::Vector2 screenPoint, engine::Vector2 notches) {
    engine::PointerRouter::Of(world).Scroll(screenPoint, notches);
}

void StickDriver::TapKey(engine::KeyCode key) {
    input->Press(key);
    input->Release(key);
}

void StickDriver::PlaceFinger() {
    // With the origin at (540, 576), a held value of (0.5, 0) and a radius of 100, the finger goes
    // to (590, 576).
    input->SetPointer(TouchOrigin() + held * JoystickRadius(), true);
}

engine::Vector2 StickDriver::TouchOrigin() {
    return engine::Vector2(static_cast<float>(engine::Screen::Width()) / 2.0f,
                           static_cast<float>(engine::Screen::Height()) * TOUCH_HEIGHT);
}

float StickDriver::JoystickRadius() {
    // Searches again when the remembered area is gone, inactive or without a joystick. If none is
    // found the radius is 0 and the finger stays at its origin.
    if (!touchArea || !touchArea->MainJoyStick() ||
        !touchArea->GetGameObject().ActiveInHierarchy()) {
        touchArea.Reset();
        for (ControlPositionJoyStick* area : world.FindObjectsOfType<ControlPositionJoyStick>()) {
            if (area->MainJoyStick()) {
                touchArea = area;
                break;
            }
        }
    }
    const engine::Joystick* joystick = touchArea ? touchArea->MainJoyStick() : nullptr;
    return joystick ? joystick->ScreenRadius().x : 0.0f;
}
