#pragma once

#include <array>
#include <string>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

inline constexpr std::array<EnumName<AnimatorConditionMode>, 6> ANIMATOR_CONDITION_MODE_NAMES{{
    {AnimatorConditionMode::If, "if"},
    {AnimatorConditionMode::IfNot, "ifNot"},
    {AnimatorConditionMode::Greater, "greater"},
    {AnimatorConditionMode::Less, "less"},
    {AnimatorConditionMode::Equals, "equals"},
    {AnimatorConditionMode::NotEqual, "notEqual"},
}};
template <>
struct ValueCodec<AnimatorConditionMode>
    : NamedEnumCodec<AnimatorConditionMode, ANIMATOR_CONDITION_MODE_NAMES> {};

// One test on a parameter: "if" holds for a set bool or trigger, "greater" and the others
// compare the parameter's number with the threshold. A parameter never set reads 0.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("parameter", &AnimatorCondition::parameter);
        r.Field("mode", &AnimatorCondition::mode);
        r.Field("threshold", &AnimatorCondition::threshold);
    }
};

}  // namespace engine
