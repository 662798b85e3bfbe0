#pragma once

#include <cstdint>

// The values of the animator's "StateType" parameter. Cash is part of the animator graph but
// no code sends it.
enum class CharacterAnimState : std::int32_t { Idle = 0, Run = 1, Sit = 2, Cash = 3, Catch = 4 };
