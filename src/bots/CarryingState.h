#pragma once

#include <cstdint>

// The values of the animator's "CarryState" parameter: what the figure holds in its hands.
enum class CarryingState : std::int32_t { None = 0, Product = 1, Net = 2 };
