#pragma once

#include "goods/StackCollector.h"
#include "platform/core/Ref.h"
#include "progression/Upgrader.h"

// Applies a carrying-capacity upgrade: the stack's capacity for the level.
class CollectorCapacityUpgrader : public Upgrader {
public:
    void SetUpgradeLevel(int level) override;

    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("collector", &CollectorCapacityUpgrader::collector);
    }

private:
    engine::Ref<StackCollector> collector;
};
