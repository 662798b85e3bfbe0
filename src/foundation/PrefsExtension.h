#pragma once

#include <string_view>

#include "platform/core/DateTime.h"

namespace NimloExtension::Common {

// Typed values in the preference store beyond its int, float and string: bools as the
// integers 1 and 0, date-times as the JSON text of a JsonDateTime.
class PrefsExtension {
public:
    static void SetBool(std::string_view key, bool value);
    // Only a stored 1 reads as true; any other stored integer reads as false.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetDateTime(std::string_view key, engine::DateTime value);
    // `defaultValue` when the key holds nothing; also, with one log line naming the key, when
    // it holds text that is not a stored date-time or whose value lies outside the calendar.
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
};

}  // namespace NimloExtension::Common
