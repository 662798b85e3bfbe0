#pragma once

#include "progression/TargetUpgrader.h"
#include "stations/ManufacturingMachine.h"

// Applies a machine-capacity upgrade: the capacity of the machine's piles for the level.
class MachineCapcityUpgrader
    : public TargetUpgrader<ManufacturingMachine, &ManufacturingMachine::SetCapacityLevel> {
public:
    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("machine", &MachineCapcityUpgrader::target);
    }
};
