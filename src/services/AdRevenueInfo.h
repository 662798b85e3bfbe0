#pragma once

#include <string>

// What the ad-mediation client tells about one paid impression, as the ad service hands it to
// the analytics wrapper. The country code is not the ad's but the mediation client's
// configuration's; the ad service copies it in.
struct AdRevenueInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string placement;
    std::string adFormat;
    double revenue = 0.0;  // US dollars
    std::string countryCode;
};
