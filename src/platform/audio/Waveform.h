/*
 * Gives each waveform a text name and plugs the table into ValueCodec through NamedEnumCodec; a
 * new waveform needs a table row and a larger array size.
 */
#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

inline constexpr std::array<EnumName<Waveform>, 5> WAVEFORM_NAMES{{
    {Waveform::Sine, "sine"},
    {Waveform::Square, "square"},
    {Waveform::Triangle, "triangle"},
    {Waveform::Sawtooth, "sawtooth"},
    {Waveform::Noise, "noise"},
}};

template <>
struct ValueCodec<Waveform> : NamedEnumCodec<Waveform, WAVEFORM_NAMES> {};

}  // namespace engine
