#pragma once

#include <string>
#include <vector>

#include "platform/input/InputBackend.h"

namespace engine {

class InputState;

// One named axis of the input: a pair of key lists that ease in while held and let go at once
// when released, and one axis of the controller stick read as it stands.
class InputAxis {
public:
    // Units/s towards the pressed side: full deflection after a third of a second, so a short
    // tap moves a step while a held key reaches full speed.
    static constexpr float KEY_SENSITIVITY = 3.0f;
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
