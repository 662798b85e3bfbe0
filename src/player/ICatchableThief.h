#pragma once

// What the player's net needs of a thief beyond its Character (stack, pose, recycling): being
// told that it was caught. The thief bot implements it; the catcher finds it on the object of
// a collider tagged "Thief".
class ICatchableThief {
public:
    virtual ~ICatchableThief() = default;
    virtual void OnCaught() = 0;
};
