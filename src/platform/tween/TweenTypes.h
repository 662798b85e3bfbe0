#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

// The standard easing set; each maps to the tweeny curve of the same family.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Content names eases as the code does ("OutBack"), so a designer reads the curve it gets.
inline constexpr std::array<EnumName<Ease>, 31> EASE_NAMES{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

template <>
struct ValueCodec<Ease> : NamedEnumCodec<Ease, EASE_NAMES> {};

// Restart jumps back to the start each cycle, Yoyo runs every other cycle backwards (with
// the ease mirrored), Incremental starts each cycle where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Fast turns each Euler axis the short way (at most 180 degrees); FastBeyond360 turns by the
// raw difference, so an end of 720 spins twice. The additive modes take the end as a turn to
// add to the rotation the tween starts from, about the world axes (WorldAxisAdd) or the
// object's own (LocalAxisAdd); a turn of 360 comes back to where it began, so a looping spin
// never jumps.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// How a change of position reaches a tween: a frame's Update fires every callback; a Goto
// (Complete, Restart, a sequence rewinding its children) fires OnUpdate and OnComplete only.
enum class UpdateMode { Update, Goto };

}  // namespace engine
