#pragma once

#include "stations/Door.h"

// Sliding doors: the leaves slide `distance` apart along their local x axis, the left one to
// -x and the right one to +x.
class DoorSliding : public Door {
public:
    float Distance() const { return distance; }

    template <class R>
    static void Reflect(R& r) {
        Door::Reflect(r);
        r.Field("distance", &DoorSliding::distance);
    }

protected:
    void PlaceLeaf(engine::Transform& leaf, float opening) override;
    engine::Tween MoveLeaf(engine::Transform& leaf, float opening, float time) override;

private:
    engine::Vector3 Slid(const engine::Transform& leaf, float opening) const;

    float distance = 1.0f;  // world units
};
