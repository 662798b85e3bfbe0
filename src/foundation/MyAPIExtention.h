#pragma once

#include <string>
#include <string_view>

namespace NimloExtension::Common {

// Text helpers for values that come from outside the game.
class MyAPIExtention {
public:
    // The text without its carriage returns: a value edited on a system that ends lines with
    // CR LF reads as it was meant.
    static std::string CheckCorrect(std::string_view text);
};

}  // namespace NimloExtension::Common
