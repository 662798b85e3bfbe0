#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputSample.h"
#include "platform/input/KeyCode.h"

namespace engine {

class World;

// The input as one world's frames see it: the held keys of this frame and of the last, the
// axes and the pointer. Sampled from Input's backend in the EarlyUpdate phase of each frame;
// the first use inside a frame samples at once, with nothing held before.
class InputState {
public:
    static InputState& Of(World& world);
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    bool Held(KeyCode key) const { return IsSet(now, key); }
    bool WentDown(KeyCode key) const { return IsSet(now, key) && !IsSet(before, key); }
    bool WentUp(KeyCode key) const { return !IsSet(now, key) && IsSet(before, key); }
    bool AnyHeld() const { return now.any(); }
    Vector2 Pointer() const { return pointer; }
    // Wheel notches turned since the previous frame.
    Vector2 ScrollDelta() const { return scroll; }
    // Null for an axis that is not set up.
    const InputAxis* FindAxis(std::string_view name) const;

private:
    static constexpr std::size_t KEY_SLOTS = 512;  // above the largest KeyCode value

    explicit InputState(World& world);
    void Sample(float unscaledDeltaTime);
    static bool IsSet(const std::bitset<KEY_SLOTS>& keys, KeyCode key);

    World& world;
    std::bitset<KEY_SLOTS> now;
    std::bitset<KEY_SLOTS> before;
    Vector2 pointer = Vector2::Zero();
    Vector2 scroll = Vector2::Zero();
    std::vector<InputAxis> axes;
    std::vector<KeyCode> heldKeys;  // kept to spare an allocation per frame
    InputSample tapped;             // the same, for a tap
};

}  // namespace engine
