#pragma once

#include "platform/core/Behaviour.h"

// A marker that content places on widgets meant to shake; it has no behaviour of its own.
class ShakeAnim : public engine::Behaviour {
public:
    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }
};
