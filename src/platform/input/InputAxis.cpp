#include "platform/input/InputAxis.h"

#include "platform/core/Mathf.h"
#include "platform/input/InputState.h"

namespace engine {

InputAxis::InputAxis(std::string name, std::vector<KeyCode> positive, std::vector<KeyCode> negative,
                     StickAxis stickAxis)
    : name(std::move(name)),
      positive(std::move(positive)),
      negative(std::move(negative)),
      stickAxis(stickAxis) {}

float InputAxis::KeyTarget(const InputState& keys) const {
    float target = 0.0f;
    for (KeyCode key : positive) {
        if (keys.Held(key)) {
            target += 1.0f;
            break;
        }
    }
    for (KeyCode key : negative) {
        if (keys.Held(key)) {
            target -= 1.0f;
            break;
        }
    }
    return target;
}

void InputAxis::Sample(const InputState& keys, const InputBackend& backend,
                       float unscaledDeltaTime) {
    keyRaw = KeyTarget(keys);
    if (keyRaw == 0.0f) {
        // Let go at once: a glide back to 0 carried the player a metre or more past the key's
        // release, too far to stop on a tray.
        keyValue = 0.0f;
    } else {
        // Snap: pressing the other way starts from the centre instead of gliding through it.
        if (keyValue != 0.0f && (keyValue > 0.0f) != (keyRaw > 0.0f)) {
            keyValue = 0.0f;
        }
        keyValue = Mathf::MoveTowards(keyValue, keyRaw, KEY_SENSITIVITY * unscaledDeltaTime);
    }
    const Vector2 stick = backend.LeftStick();
    const float tilt = Mathf::Clamp(stickAxis == StickAxis::X ? stick.x : stick.y, -1.0f, 1.0f);
    stickValue = Mathf::Abs(tilt) < STICK_DEAD_ZONE ? 0.0f : tilt;
}

float InputAxis::FurtherFromZero(float a, float b) {
    return Mathf::Abs(b) > Mathf::Abs(a) ? b : a;
}

float InputAxis::Value() const {
    return FurtherFromZero(keyValue, stickValue);
}

float InputAxis::RawValue() const {
    return FurtherFromZero(keyRaw, stickValue);
}

}  // namespace engine
