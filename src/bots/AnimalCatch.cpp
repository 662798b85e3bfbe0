#include "bots/AnimalCatch.h"

#include "bots/ChickenBot.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/TransformShortcuts.h"

void AnimalCatch::Init(engine::Vector3 startPosition, engine::Vector3 startRotation) {
    if (IsOnRoamingPile()) {
        SetAnimalActive(true);
        Product::Init(startPosition, startRotation);
        // The agent woke where the good was before the pile placed it; put it on the mesh
        // where the good now stands, or it would first walk back across the mart.
        if (engine::NavMeshAgent* agent = animalNav.Get(); agent && animal) {
            agent->Warp(animal->Position());
        }
        return;
    }
    Product::Init(startPosition, startRotation);
    GetTransform().SetLocalScale(engine::Vector3::One() * CARRY_SCALE);
}

void AnimalCatch::OnCatch() {
    SetAnimalActive(false);
    if (engine::Transform* model = animal.Get()) {
        engine::DOLocalMove(*model, engine::Vector3::Zero(), GLIDE_BACK_SECONDS);
    }
    engine::DOScale(GetTransform(), CARRY_SCALE, SHRINK_SECONDS);
}

void AnimalCatch::SetAnimalActive(bool active) {
    if (ChickenBot* bot = animalBot.Get()) {
        bot->SetEnabled(active);
    }
    if (engine::NavMeshAgent* agent = animalNav.Get()) {
        agent->SetEnabled(active);
    }
    if (engine::Animator* animator = animalAnim.Get()) {
        animator->SetEnabled(active);
    }
}

bool AnimalCatch::IsOnRoamingPile() const {
    const engine::Transform* pile = GetTransform().Parent();
    return pile && pile->GetGameObject().Name() == ROAMING_PILE_NAME;
}
