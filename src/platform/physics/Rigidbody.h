#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// Marks a moving thing (player, bots, cars). Colliders on its object and on the objects below
// it belong to the body. A pair of colliders reports only when one of them is a trigger and
// one of them belongs to a body, so zones lying next to each other stay quiet.
//
// Bodies are not simulated: whatever moves them (agents, tweens, scripts) sets the transform.
// Kinematic and dynamic bodies count alike; the flag is kept for content. The body counts
// from its Awake to its destruction, whatever its enabled flag, as the common engines'
// bodies have none.
class Rigidbody : public Behaviour {
public:
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value) { isKinematic = value; }

    void Awake() final;
    void OnDestroy() final;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("isKinematic", &Rigidbody::isKinematic);
    }

private:
    bool isKinematic = true;
};

}  // namespace engine
