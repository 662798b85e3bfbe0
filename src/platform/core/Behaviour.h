#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;

// Base of the game's scripts. The world calls, per behaviour:
//   Awake        once, when its object is first active (at creation, or at first activation)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update (a behaviour made during Update starts before
//                that frame's LateUpdate)
//   FixedUpdate  every physics step (0.02 s of game time), then the trigger calls of that step
//                (OnTriggerEnter/Stay/Exit, also to disabled behaviours)
//   Update, LateUpdate   every frame
//   OnDisable    when deactivated, disabled or destroyed while enabled
//   OnDestroy    when destroyed, if it ever woke
// and application-wide OnApplicationPause / OnApplicationQuit.
// Overrides of these hooks must be public so the world can see which ones a type has.
class Behaviour : public Component {
public:
    // The component as a behaviour, or null, read off its type: the world, the physics and the
    // pointer router ask this of every component they dispatch to, every frame.
    static Behaviour* From(Component* component) {
        return component && component->Type().isBehaviour ? static_cast<Behaviour*>(component)
                                                          : nullptr;
    }

    bool Enabled() const { return enabled; }
    // Disabling runs OnDisable and stops the updates, but the routines keep running.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // `other` is the collider of the other object; it may be going away (Exit on its
    // disable or destroy), so keep only a Ref to it.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    template <class R>
    static void Reflect(R& r) {
        r.Field("enabled", &Behaviour::enabled);
    }

private:
    friend class World;
    friend class RoutineScheduler;

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // between OnEnable and OnDisable
    bool startQueued = false;
    int routineCount = 0;
    int updateSlot = -1;
    int lateUpdateSlot = -1;
    int fixedUpdateSlot = -1;
};

}  // namespace engine

#include "platform/core/GameObject.h"
