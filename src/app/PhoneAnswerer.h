#pragma once

namespace engine {
class Button;
class World;
}  // namespace engine
class StickDriver;

// The phone screen of a car's order, answered for the scripted player as a person would: a
// complete order is collected at once (tripled when a rewarded video is ready, since watching
// one costs nothing but time), and the phone stays up while goods are still being handed over.
// Otherwise it is left to be put away with the other open screens.
class PhoneAnswerer {
public:
    static constexpr const char* COLLECT_BUTTON = "GUIController/PhoneOrderGUI/Panel/CollectButton";
    static constexpr const char* MULTIPLE_COLLECT_BUTTON =
        "GUIController/PhoneOrderGUI/Panel/MultipleCollectButton";

    PhoneAnswerer(engine::World& world, StickDriver& stick) : world(world), stick(stick) {}

    // True when the phone is the topmost screen and is handled this frame: the caller leaves
    // the stick alone. `handingOver`: the player stands at the car giving it goods.
    bool Step(bool handingOver);

private:
    // The button at `path` while it is shown and can be pressed, else null.
    engine::Button* Pressable(const char* path) const;

    engine::World& world;
    StickDriver& stick;
    // A button was tapped on the last frame: taps come every other frame, as the back key's.
    bool tapped = false;
};
