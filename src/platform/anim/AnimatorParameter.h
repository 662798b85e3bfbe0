#pragma once

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The value of one animator parameter. Its type is fixed by the first Set; a trigger is a
// bool that a transition clears when it uses it.
struct AnimatorParameter {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers

    // Ints and floats as a number; bools and triggers as 0 or 1.
    float Number() const {
        switch (type) {
            case AnimatorParameterType::Float:
                return floatValue;
            case AnimatorParameterType::Int:
                return static_cast<float>(intValue);
            default:
                return boolValue ? 1.0f : 0.0f;
        }
    }
};

}  // namespace engine
