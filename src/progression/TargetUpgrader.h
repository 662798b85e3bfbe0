#pragma once

#include "platform/core/Ref.h"
#include "progression/Upgrader.h"

// An upgrader whose target is one component taking the level through one of its setters. Each
// kind names its target field in its own Reflect, as the scenes know it.
template <class Target, void (Target::*Apply)(int)>
class TargetUpgrader : public Upgrader {
public:
    void SetUpgradeLevel(int level) override {
        if (Target* object = target.Get()) {
            (object->*Apply)(level);
        }
    }

protected:
    engine::Ref<Target> target;
};
