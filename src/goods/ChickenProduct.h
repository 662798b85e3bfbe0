#pragma once

#include "goods/FixedPositionProductContainer.h"

// The slotted pile that caught chickens are brought to; a pile of its own type so that the
// chicken feature can find it.
class ChickenProduct : public FixedPositionProductContainer {
public:
    template <class R>
    static void Reflect(R& r) {
        FixedPositionProductContainer::Reflect(r);
    }
};
