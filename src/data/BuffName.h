#pragma once

// The stored keys of the four timed boosts. They hold flags (and a coin multiplier), not
// durations: the play screen's boost routine times a boost and clears its flag.
class BuffName {
public:
    static constexpr const char* PlayerSpeedBuff = "PLAYER_SPEED_BUFF";
    // "SHELVE", not "SHELVER": the stored key is spelt this way.
    static constexpr const char* ShelverSpeedBuff = "SHELVE_SPEED_BUFF";
    static constexpr const char* CustomerSpeedBuff = "CUSTOMER_SPEED_BUFF";
    // Holds the coins paid per picked-up money bill: 1, or 2 while the boost runs.
    static constexpr const char* X2CoinFor5MinBuff = "X2_COIN_FOR_5_MINS";
};
