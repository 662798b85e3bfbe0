#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

// A sign that always faces the way the map's main camera looks; with billBoardSize it also
// grows with the camera's distance, so it reads alike near and far (rootScale at 100 units).
class BillBoardObject : public engine::Behaviour {
public:
    // Squared camera distance at which the sign has rootScale.
    static constexpr float UNIT_SCALE_SQUARED_DISTANCE = 10000.0f;

    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("billBoardSize", &BillBoardObject::billBoardSize);
        r.Field("rootScale", &BillBoardObject::rootScale);
    }

private:
    bool billBoardSize = false;
    engine::Vector3 rootScale = engine::Vector3::One();
};
