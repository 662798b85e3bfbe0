#pragma once

#include "platform/core/DateTime.h"

class DateTimeExtension {
public:
    // True when `current` falls on a later calendar day than `compare`; the time of day is
    // ignored, and both are read on the clocks they carry.
    static bool IsDayAfter(engine::DateTime current, engine::DateTime compare);
};
