#pragma once

class Player;

// A zone that wants to hear, every physics step, that the player stands in it. Player hands
// each report to the first component of the touched object that implements this interface,
// and only to it.
class IPlayerStayTrigger {
public:
    virtual ~IPlayerStayTrigger() = default;
    virtual void OnPlayerStay(Player& player) = 0;
};
