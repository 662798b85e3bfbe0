/*
 * Compares the clock texts made from second counts with a table of expected strings, then checks
 * that Timer picks the format by its type.
 */
#include "foundation/TimeExtension.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Timer.h"

namespace {

struct ClockCase {
    int second;
    const char* hour;
    const char* minute;
    const char* plain;
};

TEST(TimeExtension, ClockTextsOfSecondCounts) {
    // The largest unit is never wrapped or cut: 3661 is 01:01:01 with hours, 61:01 with minutes
    // and 3661 as plain seconds. Fields are padded to two digits, so the rows around 10, 60 and
    // 3600 matter most.
    const ClockCase cases[] = {
        {0, "00:00:00", "00:00", "00"},         {5, "00:00:05", "00:05", "05"},
        {59, "00:00:59", "00:59", "59"},        {599, "00:09:59", "09:59", "599"},
        {600, "00:10:00", "10:00", "600"},      {3661, "01:01:01", "61:01", "3661"},
        {7200, "02:00:00", "120:00", "7200"},   {35999, "09:59:59", "599:59", "35999"},
        {36000, "10:00:00", "600:00", "36000"}, {360000, "100:00:00", "6000:00", "360000"},
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(TimeExtension::GetHourFormat(c.second), c.hour) << c.second;
        EXPECT_EQ(TimeExtension::GetMinuteFormat(c.second), c.minute) << c.second;
        EXPECT_EQ(TimeExtension::GetSecondFormat(c.second), c.plain) << c.second;
    }
}

TEST(TimeExtension, TimerFormatsByItsTypeAndShowsPlainSecondsWithoutPadding) {
    EXPECT_EQ(Timer::GetCountDownFormat(3661, TimerType::hour), "01:01:01");
    EXPECT_EQ(Timer::GetCountDownFormat(3661, TimerType::minute), "61:01");
    // Timer shows 5 where GetSecondFormat gives 05.
    EXPECT_EQ(Timer::GetCountDownFormat(5, TimerType::second), "5");
}

}  // namespace
