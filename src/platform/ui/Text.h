/*
 * Holds the string, font size and alignment of a text graphic. The class only stores these values
 * and passes them to reflection after Graphic's own fields; it does no measuring or drawing
 * itself.
 */
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A line or block of text drawn in the game's font.
class Text final : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    TextAlignment Alignment() const { return alignment; }

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("text", &Text::text);
        r.Field("fontSize", &Text::fontSize);
        r.Field("alignment", &Text::alignment);
    }

private:
    std::string text;
    float fontSize = 32.0f;
    // There is no setter, so another alignment comes in through Reflect.
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
