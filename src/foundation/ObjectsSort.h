#pragma once

#include "foundation/SortMode.h"
#include "platform/core/Behaviour.h"

namespace NimloExtension {

// An authoring helper that lays the children of its object out in rows; content tools run
// Sort(), the game never does.
class ObjectsSort : public engine::Behaviour {
public:
    // Per axis, x then y then z: a row with that axis's distance when sorting by it, else,
    // when forced, every child's coordinate on that axis set to 0.
    void Sort();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("sortMode", &ObjectsSort::sortMode);
        r.Field("distanceBetweenX", &ObjectsSort::distanceBetweenX);
        r.Field("distanceBetweenY", &ObjectsSort::distanceBetweenY);
        r.Field("distanceBetweenZ", &ObjectsSort::distanceBetweenZ);
        r.Field("forceSortX", &ObjectsSort::forceSortX);
        r.Field("forceSortY", &ObjectsSort::forceSortY);
        r.Field("forceSortZ", &ObjectsSort::forceSortZ);
        r.Field("sortByX", &ObjectsSort::sortByX);
        r.Field("sortByY", &ObjectsSort::sortByY);
        r.Field("sortByZ", &ObjectsSort::sortByZ);
    }

private:
    SortMode sortMode = SortMode::First;
    float distanceBetweenX = 0.0f;
    float distanceBetweenY = 0.0f;
    float distanceBetweenZ = 0.0f;
    bool forceSortX = true;
    bool forceSortY = true;
    bool forceSortZ = true;
    bool sortByX = false;
    bool sortByY = false;
    bool sortByZ = false;
};

}  // namespace NimloExtension
