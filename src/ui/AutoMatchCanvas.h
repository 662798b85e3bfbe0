#pragma once

#include "platform/core/Behaviour.h"

namespace NimloExtension::UI {

// Next to a canvas: picks its scale-matching weight once, when created, from the device
// screen's shape. A screen wider than the reference layout is fitted by height (1), a
// narrower or equal one by width (0), so the layout never spills off either edge.
class AutoMatchCanvas : public engine::Behaviour {
public:
    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("defaultWidth", &AutoMatchCanvas::defaultWidth);
        r.Field("defaultHeight", &AutoMatchCanvas::defaultHeight);
    }

private:
    // The reference size the screen layouts are made for, in pixels.
    float defaultWidth = 720.0f;
    float defaultHeight = 1280.0f;
};

}  // namespace NimloExtension::UI
