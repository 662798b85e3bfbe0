#pragma once

class Player;

// A zone that wants to hear when the player leaves it. Player hands each report to the
// first component of the touched object that implements this interface, and only to it.
class IPlayerExitTrigger {
public:
    virtual ~IPlayerExitTrigger() = default;
    virtual void OnPlayerExit(Player& player) = 0;
};
