/*
 * Splits a count of seconds into clock fields and joins them with colons, padding single digits to
 * two.
 */
#include "foundation/TimeExtension.h"

namespace {

constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;
// The last count whose hours are a single digit.
constexpr int LAST_SECOND_OF_SINGLE_DIGIT_HOURS = 35999;
// The first count whose minutes take two digits.
constexpr int FIRST_SECOND_OF_TWO_DIGIT_MINUTES = 600;

std::string WithLeadingZero(int value, bool padded) {
    return (padded ? "0" : "") + std::to_string(value);
}

std::string TwoDigits(int value) {
    return WithLeadingZero(value, value <= 9);
}

}  // namespace

std::string TimeExtension::GetHourFormat(int second) {
    const int hours = second / SECONDS_PER_HOUR;
    // Evaluated left to right: 3725 % 3600 leaves 125, and 125 / 60 gives 2 minutes.
    const int minutes = second % SECONDS_PER_HOUR / SECONDS_PER_MINUTE;
    // The padding of the hours is decided on the whole count: 35999 gives "09:59:59", 36000 gives
    // "10:00:00".
    return WithLeadingZero(hours, second <= LAST_SECOND_OF_SINGLE_DIGIT_HOURS) + ":" +
           TwoDigits(minutes) + ":" + TwoDigits(second % SECONDS_PER_MINUTE);
}

std::string TimeExtension::GetMinuteFormat(int second) {
    const int minutes = second / SECONDS_PER_MINUTE;
    // 599 gives "09:59" and 600 gives "10:00".
    return WithLeadingZero(minutes, second < FIRST_SECOND_OF_TWO_DIGIT_MINUTES) + ":" +
           TwoDigits(second % SECONDS_PER_MINUTE);
}

std::string TimeExtension::GetSecondFormat(int second) {
    return TwoDigits(second);
}
