/*
 * Gives each ad failure a number and a text that can be worked out at compile time. The switch has
 * no default, so a compiler that warns about unhandled enumerators can point out a new code that
 * lacks its text.
 */
#pragma once

namespace engine {

// Why a load or a display failed, with the codes mediation clients commonly use.
enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

constexpr const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unspecified";
}

}  // namespace engine
