#pragma once

// The stored keys of the progress store and of the catalogue records. A key shown with a
// suffix is the literal followed directly, with no separator, by the map index in decimal or
// the item's ID. Keys are the save's format: they are kept letter for letter, odd ones too.
//
// Keys owned elsewhere, listed so the whole save can be read from one place (prefix + the
// savable object's UniqueID unless said otherwise):
//   "STACK_COUNT_", "GENERATE_FIRST_MONEY"                         product piles
//   "IS_ULOCK_BUY_ZONE", "BUY_ZONE_REMAINNING_PRICE_COUNT"         buy zones
//   "IS_SHOWED_TUTORIAL"                                           tutorial pointers
//   "CAR_COME_IN_TIME_REMAINING", "CAR_STAYING_TIME_REMAINING",
//   "REQUIREMENTS"                                                 car customers
//   "CUSTOMER_SHELF_STATE", "CUSTOMER_STATE"                       customer manager
//   "SFX_VOLUME_KEY", "BG_MUSIC_VOLUME_KEY", "IS_SFX_ON_KEY",
//   "IS_MUSIC_ON_KEY", "IS_ALL_ON_KEY"  (plain keys)                audio manager
//   each boost button's countdown name (plain key; the play screen
//   uses "PLAYER_SPEED_BUFF_COUNTDOWN", "SHELVER_SPEED_BUFF_COUNTDOWN",
//   "CUSTOMER_SPEED_BUFF_COUNTDOWN", "X2_COIN_COUNTDOWN",
//   "ADS_TO_COINS_COUNTDOWN")                                      HUD timers
// No key is ever deleted.
class PrefsKeys {
public:
    static constexpr const char* COIN = "COIN";
    static constexpr const char* TOTAL_COIN_EARN = "TOTAL_COIN_EARN";
    static constexpr const char* NUM_SHOW_INTER = "NUM_SHOW_INTER";
    static constexpr const char* IS_SHOW_JOYSTICK = "IS_SHOW_JOYSTICK";
    static constexpr const char* IS_ON_SOUND = "IS_ON_SOUND";
    static constexpr const char* IS_ON_MUSIC = "IS_ON_MUSIC";
    static constexpr const char* IS_ON_VIBRATE = "IS_ON_VIBRATE";
    static constexpr const char* CURRENT_SELECTED_HAT_ID = "CURRENT_SELECTED_HAT_ID";
    // The more-games link, as remote configuration last gave it.
    static constexpr const char* MORE_GAME = "MoreGame";

    // The ad service's: the settings in force as JSON ("O" when none is stored), the date-time
    // of the last ad shown on return to the game, and the two milestone counters.
    static constexpr const char* ADS_SETTING = "AdsSetting";
    static constexpr const char* LAST_TIME_REFOCUS_SHOW = "LastTimeRefocusShow";
    static constexpr const char* NUM_INTER_SHOWED = "NumInterShowed";
    static constexpr const char* NUM_REWARD_SHOWED = "NumRewardShowed";

    // + map index.
    static constexpr const char* MAP_COIN_EARNED = "MAP_COIN_EARNED";
    static constexpr const char* MAP_COIN_USED = "MAP_COIN_USED";
    static constexpr const char* LAST_TIME_COLLECT_MAP_REWARD = "LAST_TIME_COLLECT_MAP_REWARD";
    static constexpr const char* TOTAL_MAP_PROGRESS = "TOTAL_MAP_PROGRESS";
    static constexpr const char* MAP_PROGRESS = "MAP_PROGRESS";
    // Holds true when the map is UNlocked; the stored name says otherwise and must stay.
    static constexpr const char* MAP_UNLOCKED = "MAP_LOCKED";

    // + item ID; hats and upgrades share this prefix, so their IDs must not collide.
    static constexpr const char* IS_UNLOCK_UPGRADE = "IS_UNLOCK_UPGRADE";
    // + upgrade ID.
    static constexpr const char* UPGRADE_LEVEL = "UPGRADE_LEVEL";
    // + product ID in decimal.
    static constexpr const char* IS_UNLOCK_PRODUCT = "IS_UNLOCK_PRODUCT";
};
