/*
 * Turns an id into readable text; the quotes keep the text "5" apart from the number 5.
 */
#include "platform/tween/TweenId.h"

namespace engine {

std::string TweenId::ToString() const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "\"" + *text + "\"";
    }
    return "(none)";
}

}  // namespace engine
