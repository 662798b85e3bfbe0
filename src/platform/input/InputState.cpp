/*
 * Keeps one InputState per world and refreshes it from Input's backend. Of() looks the state up in
 * the registry or makes it and adds an EarlyUpdate system whose lambda owns it, so it lives as
 * long as the world keeps that system, and its destructor takes it off the registry. Sample()
 * turns the backend's held keys into bits, then advances the axes, tells the tap and lets the
 * backend move on.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

// Live states, one per world, removed when their world goes (as the tween managers are).
std::vector<InputState*>& Registry() {
    static std::vector<InputState*> states;
    return states;
}

std::vector<InputAxis> StandardAxes() {
    using enum KeyCode;
    std::vector<InputAxis> axes;
    axes.emplace_back("Horizontal", std::vector{D, RightArrow}, std::vector{A, LeftArrow},
                      InputAxis::StickAxis::X);
    axes.emplace_back("Vertical", std::vector{W, UpArrow}, std::vector{S, DownArrow},
                      InputAxis::StickAxis::Y);
    return axes;
}

}  // namespace

InputState& InputState::Of(World& world) {
    for (InputState* state : Registry()) {
        if (&state->world == &world) {
            return *state;
        }
    }
    auto state = std::shared_ptr<InputState>(new InputState(world));
    world.AddSystem(SystemPhase::EarlyUpdate, [state] {
        state->Sample(static_cast<float>(state->world.Clock().unscaledDeltaTime));
    });
    // No time has passed, so a key already held gives its axis a raw value of 1 but an eased value
    // of 3 * 0 = 0; the stick reads in full.
    state->Sample(0.0f);
    return *state;
}

InputState::InputState(World& world) : world(world), axes(StandardAxes()) {
    Registry().push_back(this);
}

InputState::~InputState() {
    std::erase(Registry(), this);
}

bool InputState::IsSet(const std::bitset<KEY_SLOTS>& keys, KeyCode key) {
    // A code outside the slots reads as not held, where test alone would throw.
    const auto slot = static_cast<std::size_t>(key);
    return slot < KEY_SLOTS && keys.test(slot);
}

const InputAxis* InputState::FindAxis(std::string_view name) const {
    for (const InputAxis& axis : axes) {
        if (axis.Name() == name) {
            return &axis;
        }
    }
    return nullptr;
}

void InputState::Sample(float unscaledDeltaTime) {
    InputBackend& backend = Input::Backend();
    // Must come before the reset: WentDown and WentUp compare the two sets, so a key held for two
    // samples running is down only in the first.
    before = now;
    now.reset();
    heldKeys.clear();
    backend.CollectHeldKeys(heldKeys);
    for (KeyCode key : heldKeys) {
        const auto slot = static_cast<std::size_t>(key);
        // Codes beyond the slots are dropped from the bits but stay in heldKeys, so the tap still
        // gets them.
        if (slot < KEY_SLOTS) {
            now.set(slot);
        }
    }
    pointer = backend.PointerPosition();
    scroll = backend.ScrollDelta();
    for (InputAxis& axis : axes) {
        // The axes ask this state which keys are held, so now has to be complete by here.
        axis.Sample(*this, backend, unscaledDeltaTime);
    }
    if (InputTap* tap = Input::Tap()) {
        tapped.held = heldKeys;
        tapped.pointer = pointer;
        tapped.stick = backend.LeftStick();
        tapped.scroll = scroll;
        tap->OnSample(tapped);
    }
    // Last, because the backend may change what it reports from here on: RecordedInput steps to
    // its next sample, and the tap above must still read this frame's stick.
    backend.OnSampled();
}

}  // namespace engine
