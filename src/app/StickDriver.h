#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"

class ControlPositionJoyStick;

namespace engine {
class Component;
class VirtualInput;
}  // namespace engine

// Steers the player the way a person does on a phone: a finger goes down on the play screen's
// touch area and moves away from where it landed by the stick value times the joystick's
// radius, so the value travels the same widget path as a real drag. Tests, the automation
// console and autoplay drive the game through it; while it exists it is the input backend.
class StickDriver {
public:
    explicit StickDriver(engine::World& world);
    ~StickDriver();
    StickDriver(const StickDriver&) = delete;
    StickDriver& operator=(const StickDriver&) = delete;

    // The value the joystick reads from the next frame on (a first touch reads zero for the
    // frame it lands, as a finger does). A zero value lifts the finger.
    void Hold(engine::Vector2 stick);
    engine::Vector2 Held() const { return held; }

    // The finger of taps, apart from the stick's, which stays on the screen meanwhile.
    static constexpr int TAP_POINTER = 1;
    // A second finger taps the screen point (pixels, origin lower-left): down and up at once
    // through the UI's pointer routing, so whatever lies on top there takes the tap, as it
    // would from a person. No time passes.
    void Tap(engine::Vector2 screenPoint);
    // A tap in the middle of the widget's screen rectangle; nothing for an object without one.
    void Tap(const engine::Component& widget);
    // The mouse wheel turns by `notches` (positive y away from the user) over the screen
    // point, through the UI's pointer routing as a real wheel is.
    void Scroll(engine::Vector2 screenPoint, engine::Vector2 notches);
    // The key goes down and up before the next frame, which still sees it go down: a tap.
    void TapKey(engine::KeyCode key);

    // Holds exactly these keys from the next frame on (a key let go is seen released there),
    // apart from the finger: the keyboard of a desktop player.
    void HoldKeys(const std::vector<engine::KeyCode>& keys);
    const std::vector<engine::KeyCode>& HeldKeys() const { return heldKeys; }

    // Where the stick's finger lands: the middle of the lower screen, clear of the buttons.
    static engine::Vector2 TouchOrigin();

private:
    float JoystickRadius();
    void PlaceFinger();

    engine::World& world;
    // The play screen's touch area, found once per scene rather than on every frame.
    engine::Ref<ControlPositionJoyStick> touchArea;
    std::shared_ptr<engine::VirtualInput> input;
    engine::Vector2 held = engine::Vector2::Zero();
    std::vector<engine::KeyCode> heldKeys;
    bool touching = false;
    // The finger landed this frame; it moves out to the held value when the frame ends.
    bool landing = false;
    engine::World::SystemId endOfFrame = 0;
};
