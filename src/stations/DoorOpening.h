#pragma once

#include "stations/Door.h"

// Swinging doors: the leaves turn about the vertical axis, `angle` degrees one way and the
// other, in world orientation.
class DoorOpening : public Door {
public:
    float Angle() const { return angle; }

    template <class R>
    static void Reflect(R& r) {
        Door::Reflect(r);
        r.Field("angle", &DoorOpening::angle);
    }

protected:
    void PlaceLeaf(engine::Transform& leaf, float opening) override;
    engine::Tween MoveLeaf(engine::Transform& leaf, float opening, float time) override;

private:
    float angle = 90.0f;  // degrees
};
