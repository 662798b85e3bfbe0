#pragma once

namespace engine {

// The formats the mediation client serves. The names are those the client reports in an ad's
// information and the analytics events carry.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };

constexpr const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "UNKNOWN";
}

}  // namespace engine
