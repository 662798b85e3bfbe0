/*
 * Converts colours to and from hex text, blends them and compares them. Parse rejects bad input by
 * passing a negative channel up from the digit reader, while ToHex clamps whatever it is given, so
 * out-of-range channels do not survive a round trip.
 */
#include "platform/core/Color.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The channel written as two hex digits at text[0..1], in 0..1; negative when not hex.
float HexChannel(std::string_view text) {
    // Reads two characters unchecked, so the caller must pass at least that many.
    const int high = HexDigit(text[0]);
    const int low = HexDigit(text[1]);
    if (high < 0 || low < 0) {
        return -1.0f;
    }
    // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    return static_cast<float>(high * 16 + low) / 255.0f;
}

int ToByte(float channel) {
    return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}

std::optional<Color> Color::Parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give 3 channels and leave alpha at its preset 1; nine give 4.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        channels[i] = HexChannel(text.substr(1 + 2 * i, 2));
        if (channels[i] < 0.0f) {
            return std::nullopt;
        }
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (float channel : {r, g, b, a}) {
        const int byte = ToByte(channel);
        hex += DIGITS[byte / 16];
        hex += DIGITS[byte % 16];
    }
    return hex;
}

bool operator==(Color x, Color y) {
    const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    // Compares the squared distance, which avoids a square root.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace engine
