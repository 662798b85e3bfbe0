/*
 * Swaps the hat copy on a head, destroying the old one before the checks that may end the call
 * early.
 */
#include "player/PlayerSkinController.h"

#include "data/HatData.h"
#include "platform/core/World.h"

void PlayerSkinController::ChangeHat(const HatData* hat) {
    engine::World& world = GetWorld();
    if (currentHat) {
        world.Destroy(currentHat.Get());
        currentHat.Reset();
    }
    if (!hat || !hat->Model() || !hatRoot) {
        return;
    }
    engine::Transform& root = *hatRoot;
    engine::GameObject* copy = world.Instantiate(*hat->Model(), root.Position(), root.Rotation());
    currentHat = copy;
    copy->GetTransform().SetParent(&root);
    // These values are relative to the head, so they are set after the parent.
    copy->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    copy->GetTransform().SetLocalScale(engine::Vector3::One());
}
