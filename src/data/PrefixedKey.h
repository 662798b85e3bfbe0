#pragma once

#include <string>
#include <string_view>

// A save key of a prefix and an ID ("UPGRADE_LEVEL" + "speed"), kept between calls and made
// again only when it no longer reads as that prefix and ID, so that a key read every frame
// costs no allocation. The ID is compared, not remembered by address: content reloads write
// IDs in place.
class PrefixedKey {
public:
    const std::string& Of(std::string_view prefix, std::string_view id);

private:
    std::string key;
};
