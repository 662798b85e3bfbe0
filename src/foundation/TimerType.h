#pragma once

// The clock text a Timer shows. Stored in content as its integer value.
enum class TimerType : int { hour = 0, minute = 1, second = 2 };
