#pragma once

#include <string>
#include <vector>

#include "platform/input/InputBackend.h"

namespace engine {

class InputState;

// One named axis of the input: a pair of key lists smoothed over time, and one axis of the
// controller stick read as it stands.
class InputAxis {
public:
    static constexpr float KEY_GRAVITY = 3.0f;      // units/s back to 0 when released
    static constexpr float KEY_SENSITIVITY = 3.0f;  // units/s towards the pressed side
    static constexpr float STICK_DEAD_ZONE = 0.19f;

    enum class StickAxis { X, Y };

    InputAxis(std::string name, std::vector<KeyCode> positive, std::vector<KeyCode> negative,
              StickAxis stickAxis);

    const std::string& Name() const { return name; }
    void Sample(const InputState& keys, const InputBackend& backend, float unscaledDeltaTime);
    float Value() const;
    float RawValue() const;

private:
    float KeyTarget(const InputState& keys) const;
    static float FurtherFromZero(float a, float b);

    std::string name;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    StickAxis stickAxis;
    float keyValue = 0.0f;
    float keyRaw = 0.0f;
    float stickValue = 0.0f;
};

}  // namespace engine
