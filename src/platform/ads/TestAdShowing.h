#pragma once

#include <string>

#include "platform/ads/AdFormat.h"

namespace engine {

// The full-screen ad the test network shows right now, as the console and autoplay see it.
struct TestAdShowing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double secondsShown = 0;  // real seconds since it was shown
    double length = 0;        // real seconds it runs
    bool closeButtonShows = false;
};

}  // namespace engine
