/*
 * Connects a character's stack to its carrying pose: collecting an object selects Product, an
 * emptied stack None. Awake subscribes through the virtual RegisterEvents, so a subclass can
 * listen to other collectors, and the lambdas call virtual handlers, so its overrides are reached
 * too.
 */
#include "bots/Character.h"

#include "bots/CharacterAnimationController.h"
#include "goods/StackCollector.h"

void Character::Awake() {
    RecylableObject::Awake();
    RegisterEvents();
}

void Character::OnDestroy() {
    // This covers just the collector in use now; a subclass that subscribed to others has to
    // remove those itself, as CustomerBot does.
    if (StackCollector* collector = Collector()) {
        collector->OnCollectObject.RemoveListener(this);
        collector->OnEmptyObject.RemoveListener(this);
    }
    RecylableObject::OnDestroy();
}

void Character::RegisterEvents() {
    StackCollector* collector = Collector();
    if (!collector) {
        return;
    }
    collector->OnCollectObject.AddListener(this, [this] { OnCollectObject(); });
    collector->OnEmptyObject.AddListener(this, [this] { OnEmptyObject(); });
}

void Character::OnCollectObject() {
    if (CharacterAnimationController* controller = AnimationController()) {
        controller->ChangeCarryingState(CarryingState::Product);
    }
}

void Character::OnEmptyObject() {
    if (CharacterAnimationController* controller = AnimationController()) {
        controller->ChangeCarryingState(CarryingState::None);
    }
}
