#pragma once

#include "platform/camera/CameraBlendStyle.h"

namespace engine {

// How the brain moves from one live camera to the next: a style and a time in seconds.
// A cut, or a time of 0 or less, switches at once.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds of game time [Limit: >= 0]

    bool IsInstant() const { return style == CameraBlendStyle::Cut || time <= 0.0f; }
    // The weight of the incoming shot at `progress` in [0, 1] of the blend; EaseInOut is
    // smoothstep, 3p² - 2p³.
    float Weight(float progress) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("style", &CameraBlendDefinition::style);
        r.Field("time", &CameraBlendDefinition::time);
    }
};

}  // namespace engine
