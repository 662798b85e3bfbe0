#pragma once

class Player;

// A zone that wants to hear when the player steps into it. Player hands each report to the
// first component of the touched object that implements this interface, and only to it.
class IPlayerEnterTrigger {
public:
    virtual ~IPlayerEnterTrigger() = default;
    virtual void OnPlayerEnter(Player& player) = 0;
};
