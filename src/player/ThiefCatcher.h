#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Character;

// The player's net with its own trigger volume (a child of the player). Reports thieves that
// run into it; the player decides whether a catch may start.
class ThiefCatcher : public engine::Behaviour {
public:
    // The thief's Character; its object also carries an ICatchableThief.
    engine::Event<Character&> OnThiefCaught;

    void OnTriggerEnter(engine::Collider& other) override;

    // Shows or hides the net and this object, and with it the catch trigger.
    void Active(bool isActive);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("net", &ThiefCatcher::net);
    }

private:
    engine::Ref<engine::GameObject> net;
};
