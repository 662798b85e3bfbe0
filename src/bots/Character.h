#pragma once

#include "foundation/RecylableObject.h"
#include "platform/core/Ref.h"

class StackCollector;
class CharacterAnimationController;

// Every walking figure of the mart (player, customers, staff, thieves): a poolable object that
// carries a stack of goods and whose carrying pose follows that stack.
class Character : public NimloExtension::Common::RecylableObject {
public:
    StackCollector* Collector() const { return stackCollector.Get(); }
    CharacterAnimationController* AnimationController() const { return animationController.Get(); }

    // Runs once per scene object (not on every spawn from the pool), so the subscriptions
    // survive recycling.
    void Awake() override;
    void OnDestroy() override;

    // Overridable, in slot order after those of RecylableObject.
    virtual void RegisterEvents();
    virtual void OnCollectObject();
    virtual void OnEmptyObject();

    template <class R>
    static void Reflect(R& r) {
        RecylableObject::Reflect(r);
        r.Field("animationController", &Character::animationController);
        r.Field("stackCollector", &Character::stackCollector);
    }

protected:
    engine::Ref<CharacterAnimationController> animationController;
    engine::Ref<StackCollector> stackCollector;
};
