/*
 * Copies the text and drops every carriage return, wherever it stands in a line.
 */
#include "foundation/MyAPIExtention.h"

#include <algorithm>

namespace NimloExtension::Common {

std::string MyAPIExtention::CheckCorrect(std::string_view text) {
    std::string corrected(text);
    std::erase(corrected, '\r');
    return corrected;
}

}  // namespace NimloExtension::Common
