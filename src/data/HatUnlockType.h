#pragma once

#include <array>

#include "platform/core/NamedEnumCodec.h"

// How a hat of the shop is obtained.
enum class HatUnlockType : int {
    Coin = 0,      // bought for its Cost with DataManager::UseCoin
    WatchAds = 1,  // one rewarded ad; Cost is not charged
};

namespace engine {

inline constexpr std::array<EnumName<HatUnlockType>, 2> HAT_UNLOCK_TYPE_NAMES{{
    {HatUnlockType::Coin, "Coin"},
    {HatUnlockType::WatchAds, "WatchAds"},
}};

template <>
struct ValueCodec<HatUnlockType> : NamedEnumCodec<HatUnlockType, HAT_UNLOCK_TYPE_NAMES> {};

}  // namespace engine
