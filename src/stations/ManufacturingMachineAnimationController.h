#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// The machine model's two animator triggers: the press starts when a material lands in it and
// stops when the product comes out. Sits on the object that carries the Animator.
class ManufacturingMachineAnimationController : public engine::Behaviour {
public:
    // Names of the animator's trigger parameters, shared by every machine model.
    static constexpr const char* StartManufacture = "StartManufacture";
    static constexpr const char* StopManufacture = "StopManufacture";

    // Finds the animator on this object and hashes the trigger names.
    void Awake() override;

    // Without an animator on the object both do nothing. Overridable for models that show
    // the work some other way.
    virtual void StartManufacturing();
    virtual void StopManufacturing();

    engine::Animator* GetAnimator() const { return animator.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }

private:
    engine::Ref<engine::Animator> animator;
    int startManufactureKeyHash = 0;
    int stopManufactureKeyHash = 0;
};
