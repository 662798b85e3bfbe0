#pragma once

#include "platform/tween/TweenCore.h"

namespace engine {

class TweenManager;

// A tween that drives one value through a getter and setter. Safe mode: when the target is
// destroyed, or the getter or setter throws (a destroyed object behind it), the tween stops
// that update, with OnKill and without OnComplete. Tweeners ease OutQuad by default.
class Tweener : public TweenCore {
public:
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

protected:
    Tweener(TweenManager& manager, double duration) : TweenCore(manager, duration, DEFAULT_EASE) {}

    // Reads the start value (and works out the change); may throw.
    virtual void CaptureStart() = 0;
    // Sets the value for `elapsed` seconds into a forward cycle; may throw.
    virtual void ApplyAt(double elapsed) = 0;

    // Eased progress through the cycle; a tween of no length is at its end.
    float EasedFraction(double elapsed) const;

private:
    bool Startup() override;
    bool ApplyTween(double previousPosition, int previousCompletedLoops, UpdateMode mode) override;
    void ReportFault(const char* what) const;
};

}  // namespace engine
