#pragma once

#include "progression/TargetUpgrader.h"
#include "stations/ManufacturingMachine.h"

// Applies a machine-speed upgrade: the machine's working time for the level.
class MachineSpeedUpgrader
    : public TargetUpgrader<ManufacturingMachine, &ManufacturingMachine::SetManuSpeedLevel> {
public:
    template <class R>
    static void Reflect(R& r) {
        Upgrader::Reflect(r);
        r.Field("machine", &MachineSpeedUpgrader::target);
    }
};
