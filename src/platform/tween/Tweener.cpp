/*
 * Runs the start-up and update steps of a tween around the derived class's CaptureStart and
 * ApplyAt. A destroyed target, or a std::exception from either, becomes a return value that stops
 * the tween: false from Startup, true from ApplyTween. An exception of another type passes
 * through.
 */
#include "platform/tween/Tweener.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/tween/Easing.h"

namespace engine {

float Tweener::EasedFraction(double elapsed) const {
    if (duration <= 0) {
        return 1.0f;
    }
    return Easing::Evaluate(ease, static_cast<float>(elapsed / duration));
}

void Tweener::ReportFault(const char* what) const {
    Debug::LogWarning(Describe() + " stopped: its getter or setter failed (" + what + ")");
}

bool Tweener::Startup() {
    if (TargetDestroyed()) {
        return false;
    }
    try {
        CaptureStart();
    } catch (const std::exception& error) {
        ReportFault(error.what());
        return false;
    }
    return true;
}

bool Tweener::ApplyTween(double, int, UpdateMode) {
    if (TargetDestroyed()) {
        return true;
    }
    // A backward cycle mirrors the time before easing: with duration 2, position 0.5 is applied as
    // 1.5.
    const double elapsed = IsBackwardCycle(CycleIndex()) ? duration - position : position;
    try {
        ApplyAt(elapsed);
    } catch (const std::exception& error) {
        ReportFault(error.what());
        return true;
    }
    return false;
}

}  // namespace engine
