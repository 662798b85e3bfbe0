#pragma once

#include <string>

// Clock texts of a count of seconds, by integer division and remainder.
class TimeExtension {
public:
    // "HH:MM:SS"; hours under 10 get a leading zero, more hours show all their digits.
    static std::string GetHourFormat(int second);
    // "MM:SS" with the total minutes, not capped at 59 (7200 gives "120:00").
    static std::string GetMinuteFormat(int second);
    // The number, with a leading zero when 9 or less: 5 gives "05".
    static std::string GetSecondFormat(int second);
};
