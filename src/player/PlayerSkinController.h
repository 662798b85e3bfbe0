#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class HatData;

// Wears one hat on a figure's head. Serves the player, customer bots and the shop preview.
class PlayerSkinController : public engine::Behaviour {
public:
    // Replaces the worn hat with a copy of the hat's model, seated at the head's origin with
    // scale one. A hat without a model (or none at all) leaves the head bare.
    void ChangeHat(const HatData* hat);

    engine::Transform* HatRoot() const { return hatRoot.Get(); }
    engine::GameObject* CurrentHat() const { return currentHat.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("HatRoot", &PlayerSkinController::hatRoot);
    }

private:
    engine::Ref<engine::Transform> hatRoot;
    engine::Ref<engine::GameObject> currentHat;
};
