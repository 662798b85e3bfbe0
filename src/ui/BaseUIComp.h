#pragma once

#include "platform/core/Behaviour.h"

namespace NimloExtension::UI {

// Base of the panels of the layered menus; carries nothing of its own.
class BaseUIComp : public engine::Behaviour {
public:
    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }
};

}  // namespace NimloExtension::UI
