#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

// Keeps an object at one world orientation whatever its parent does (a label on a figure
// that turns).
class FixedRotation : public engine::Behaviour {
public:
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("worldRotation", &FixedRotation::worldRotation);
    }

private:
    engine::Vector3 worldRotation;  // Euler angles, degrees
};
