#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

// The scene object an unlock-feature zone reveals. It is shown or hidden as a whole; only the
// first reveal animates, by growing its visible model from nothing.
class LockedFeature : public engine::Behaviour {
public:
    // Seconds of the pop-up of the first reveal.
    static constexpr float TIME_POP_UP = 0.5f;

    engine::Transform* MainRender() const { return mainRender.Get(); }

    void FirstUnlock();
    void Unlock();
    void Lock();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("mainRender", &LockedFeature::mainRender);
    }

private:
    engine::Ref<engine::Transform> mainRender;
    engine::Tween popUpTween;
};
