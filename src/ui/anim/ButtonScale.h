#pragma once

#include "platform/ui/Button.h"

// A button that shrinks a little while it is held and eases back when let go, and clicks
// when pressed. Each frame the scale closes `zoomSpeed` of its distance to the target
// (`zoomInScale` while held, 1 otherwise).
class ButtonScale : public engine::Button {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

    bool IsHeld() const { return held; }

    template <class R>
    static void Reflect(R& r) {
        Button::Reflect(r);
        r.Field("zoomInScale", &ButtonScale::zoomInScale);
        r.Field("zoomSpeed", &ButtonScale::zoomSpeed);
    }

private:
    float zoomInScale = 0.9f;
    float zoomSpeed = 0.5f;  // fraction of the way per frame, in [0, 1]
    bool held = false;
};
