#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine {

// Base of the UI elements that draw: a tint colour whose alpha fades them.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("color", &Graphic::color);
        r.Field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
