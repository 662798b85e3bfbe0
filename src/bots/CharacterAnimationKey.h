#pragma once

// The parameter names of the figures' animator graph; they must match the graph letter for
// letter.
struct CharacterAnimationKey {
    static constexpr const char* CarryState = "CarryState";        // integer: a CarryingState
    static constexpr const char* StateType = "StateType";          // integer: a CharacterAnimState
    static constexpr const char* OnChangeState = "OnChangeState";  // trigger after either changes
};
