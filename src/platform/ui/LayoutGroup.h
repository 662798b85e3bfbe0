#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// What the layout groups share: paddings inside their rectangle's edges, and a layout made
// again every LateUpdate (Rebuild lays out at once), which a ScrollRect also asks for before
// it moves its content.
class LayoutGroup : public Behaviour {
public:
    void LateUpdate() override { Rebuild(); }
    virtual void Rebuild() = 0;

    float PaddingLeft() const { return paddingLeft; }
    float PaddingRight() const { return paddingRight; }
    float PaddingTop() const { return paddingTop; }
    float PaddingBottom() const { return paddingBottom; }
    void SetPadding(float left, float right, float top, float bottom) {
        paddingLeft = left;
        paddingRight = right;
        paddingTop = top;
        paddingBottom = bottom;
    }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("paddingLeft", &LayoutGroup::paddingLeft);
        r.Field("paddingRight", &LayoutGroup::paddingRight);
        r.Field("paddingTop", &LayoutGroup::paddingTop);
        r.Field("paddingBottom", &LayoutGroup::paddingBottom);
    }

protected:
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
};

}  // namespace engine
