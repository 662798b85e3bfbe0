#pragma once

#include <string>

// The test ad network's settings with no fill in any format: the game runs its ad service,
// and no ad ever covers the mart of a test that is not about ads.
inline std::string AdsWithoutFill() {
    return std::string(CORNERMART_SOURCE_DIR) + "/tests/data/ads-without-fill.json";
}
