#pragma once

#include <string>

namespace engine {

// What the mediation client tells about one ad: who served it, for which unit and placement,
// and what the impression earned.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string placement;
    std::string format;    // AdFormatName of its format
    double revenue = 0.0;  // US dollars
};

}  // namespace engine
