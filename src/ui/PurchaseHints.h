#pragma once

class DataManager;

// What the play screen's buttons point the player to: something new that the coins in hand
// pay for now.
class PurchaseHints {
public:
    // An upgrade of the map that is in the mart already, not at its last level, and whose next
    // level is sold for coins the player has.
    static bool CanBuyUpgrade(const DataManager& data, int mapIndex);
    // A hat still locked that is sold for coins the player has (ad hats are not bought).
    static bool CanBuyHat(const DataManager& data);
};
