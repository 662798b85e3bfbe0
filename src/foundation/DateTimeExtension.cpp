/*
 * Compares year, then month, then day, so 1 January 2025 comes after 31 December 2024.
 */
#include "foundation/DateTimeExtension.h"

#include <tuple>

bool DateTimeExtension::IsDayAfter(engine::DateTime current, engine::DateTime compare) {
    return std::tuple(current.Year(), current.Month(), current.Day()) >
           std::tuple(compare.Year(), compare.Month(), compare.Day());
}
