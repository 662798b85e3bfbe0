#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "ui/UIPositionControl.h"

// A fill ring over a world point that runs for a given time (the ATM's wait, the map car's
// departure).
class UIProgress : public UIPositionControl {
public:
    // Pops the ring in from nothing.
    void Show();
    // Fills from empty to full in `time` seconds, then calls `complete` (when given).
    void StartProgress(float time, std::function<void()> complete);
    // Empties the ring; the pending `complete` is never called.
    void StopProgress();
    // Shrinks the ring away before it goes back to the pool; the fill stops at once, and its
    // `complete` is never called.
    void Recyle() override;

    engine::Image* ProgressImage() const { return progressImage.Get(); }

    static constexpr float SHOW_TIME = 0.2f;
    static constexpr float STOP_TIME = 0.3f;

    template <class R>
    static void Reflect(R& r) {
        UIPositionControl::Reflect(r);
        r.Field("progressImage", &UIProgress::progressImage);
    }

protected:
    engine::Ref<engine::Image> progressImage;
    engine::Tween currentTween;
    engine::Tween ScaleTween;
};
