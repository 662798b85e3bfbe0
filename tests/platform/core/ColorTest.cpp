/*
 * Checks colours as hex text, in both directions, and the blending of two colours. Channels are
 * floats from 0 to 1 in memory and two hex digits each in text.
 */
#include "platform/core/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, ParseReadsHexWithAndWithoutAlpha) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six digits leave alpha at 1, while eight set it. The digits 80 are 128 of 255, and letter
    // case does not matter.
    const Case cases[] = {
        {"#FF8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#ff8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#00000080", Color(0.0f, 0.0f, 0.0f, 128.0f / 255.0f)},
        {"#FFFFFF00", Color(1.0f, 1.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const auto parsed = Color::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(ColorTest, ParseRejectsMalformedText) {
    for (const char* text : {"", "#", "FF8000", "#FF80", "#FF80001", "#GG0000", "#FF8000 ",
                             " #FF8000", "#FF8000FF00"}) {
        EXPECT_FALSE(Color::Parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(ColorTest, ToHexRoundTripsThroughParseAndClampsChannels) {
    // Half of 255 is 127.5, which is rounded up to 128, or 80 in hex.
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 1.0f).ToHex(), "#FF8000FF");
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 0.0f).ToHex(), "#FF000000");
    const Color original(0.2f, 0.4f, 0.6f, 0.8f);
    // The text is compared, not the floats, because eight bits per channel cannot hold an
    // arbitrary float exactly.
    EXPECT_EQ(Color::Parse(original.ToHex())->ToHex(), original.ToHex());
}

TEST(ColorTest, LerpClampsItsParameter) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -1.0f), Color::Black());
    EXPECT_NE(Color::Clear(), Color::Black());
}

}  // namespace
}  // namespace engine
