#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

// How one level of an upgrade is paid.
enum class UpgradeType : int {
    Coin = 0,      // DataManager::UseCoinInMap(Cost), counted to the current map
    WatchAds = 1,  // one rewarded ad
};

namespace engine {

inline constexpr std::array<EnumName<UpgradeType>, 2> UPGRADE_TYPE_NAMES{{
    {UpgradeType::Coin, "Coin"},
    {UpgradeType::WatchAds, "WatchAds"},
}};

template <>
struct ValueCodec<UpgradeType> : NamedEnumCodec<UpgradeType, UPGRADE_TYPE_NAMES> {};

}  // namespace engine
