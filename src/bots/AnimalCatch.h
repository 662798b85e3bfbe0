#pragma once

#include "bots/ChickenBot.h"
#include "goods/Product.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

// A live chicken as a good. On a production pile its animal (a child object) wanders about;
// once picked up into a stack it glides back into the good, which shrinks to carrying size.
class AnimalCatch : public Product {
public:
    static constexpr const char* ROAMING_PILE_NAME = "OutputContainer";
    static constexpr float CARRY_SCALE = 0.6f;

    // Roams only when the pile that made it (its parent) is named ROAMING_PILE_NAME; anywhere
    // else it sits still at carrying size at once.
    void Init(engine::Vector3 startPosition, engine::Vector3 startRotation) override;
    // Called by the stack that collects it.
    // t = 0: the animal stops where it is; the good shrinks to CARRY_SCALE by t = 0.5 s and
    // the animal is back at the good's origin by t = 1 s.
    void OnCatch();

    // The visible animal, which strolls away from the good while it roams.
    const engine::Transform* Animal() const { return animal.Get(); }
    bool IsRoaming() const { return animalBot && animalBot->Enabled(); }

    template <class R>
    static void Reflect(R& r) {
        Product::Reflect(r);
        r.Field("animal", &AnimalCatch::animal);
        r.Field("animalBot", &AnimalCatch::animalBot);
        r.Field("animalNav", &AnimalCatch::animalNav);
        r.Field("animalAnim", &AnimalCatch::animalAnim);
    }

private:
    static constexpr float GLIDE_BACK_SECONDS = 1.0f;
    static constexpr float SHRINK_SECONDS = 0.5f;

    void SetAnimalActive(bool active);
    bool IsOnRoamingPile() const;

    engine::Ref<engine::Transform> animal;
    engine::Ref<ChickenBot> animalBot;
    engine::Ref<engine::NavMeshAgent> animalNav;
    engine::Ref<engine::Animator> animalAnim;
};
