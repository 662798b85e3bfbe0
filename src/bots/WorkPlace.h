#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A station's working spot, handed out to staff bots by the mart manager.
class WorkPlace : public engine::Behaviour {
public:
    engine::Transform* WorkerSlot() const { return workerSlot.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("workerSlot", &WorkPlace::workerSlot);
    }

private:
    engine::Ref<engine::Transform> workerSlot;
};
