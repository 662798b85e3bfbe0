#pragma once

#include "platform/core/Behaviour.h"

namespace NimloExtension::Common {

// Base of the per-map managers: registers itself with the ServiceLocator when created.
// Derived services that override Awake call this first.
class Service : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace NimloExtension::Common
