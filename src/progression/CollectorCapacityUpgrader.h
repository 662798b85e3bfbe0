#pragma once

#include "goods/StackCollector.h"
#include "progression/TargetUpgrader.h"

// Applies a carrying-capacity upgrade: the stack's capacity for the level.
class CollectorCapacityUpgrader
    : public TargetUpgrader<StackCollector, &StackCollector::SetUpgradeLevel> {
public:
    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("collector", &CollectorCapacityUpgrader::target);
    }
};
