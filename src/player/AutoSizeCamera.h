#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

// Keeps the same width of the mart in view on screens of another aspect than the reference:
// a taller screen zooms out by the ratio of the aspects. Applied once, on the first frame.
class AutoSizeCamera : public engine::Behaviour {
public:
    void Start() override;

    // (screen height / width) over (reference height / width); 1 for a degenerate size.
    static float Factor(engine::Vector2 screen, engine::Vector2 reference);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("mainCamera", &AutoSizeCamera::mainCamera);
        r.Field("defaultScreen", &AutoSizeCamera::defaultScreen);
    }

private:
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector2 defaultScreen{1920.0f, 1080.0f};  // reference width and height, pixels
};
