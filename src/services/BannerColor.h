#pragma once

#include <array>
#include <optional>

#include "platform/content/JsonCodec.h"
#include "platform/core/NamedEnumCodec.h"

// The banner's background behind the ad.
enum class BannerColor : int {
    Black = 0,    // opaque black
    NoColor = 1,  // fully transparent
};

namespace engine {

inline constexpr std::array<EnumName<BannerColor>, 2> BANNER_COLOR_NAMES{{
    {BannerColor::Black, "Black"},
    {BannerColor::NoColor, "NoColor"},
}};

// Content names the colour; scenes stay readable.
template <>
struct ValueCodec<BannerColor> : NamedEnumCodec<BannerColor, BANNER_COLOR_NAMES> {};

// The stored settings keep the colour as its number.
template <>
struct JsonCodec<BannerColor> {
    static OrderedJson Write(BannerColor value) { return static_cast<int>(value); }
    static std::optional<JsonReadError> Read(const OrderedJson& json, BannerColor& value) {
        int number = 0;
        if (auto error = JsonCodec<int>::Read(json, number)) {
            return error;
        }
        if (number != static_cast<int>(BannerColor::Black) &&
            number != static_cast<int>(BannerColor::NoColor)) {
            return JsonFailure("expected 0 (Black) or 1 (NoColor)");
        }
        value = static_cast<BannerColor>(number);
        return std::nullopt;
    }
};

}  // namespace engine
