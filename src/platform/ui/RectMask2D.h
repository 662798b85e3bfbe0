#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

namespace engine {

class GameObject;

// Clips its object's subtree to its rectangle, as a scroll view's viewport does: what lies
// outside is neither drawn nor hit by the pointer. Masks nest: a graphic shows only inside
// every enabled mask above it.
class RectMask2D final : public Behaviour {
public:
    // Whether an active and enabled mask at or above the object leaves the screen point
    // outside (so a graphic of the object there is not hit).
    static bool ClipsAway(const GameObject& object, Vector2 screenPoint);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }
};

}  // namespace engine
