#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// A Behaviour that hears a pointer go down over its object, or over a child that has no
// down handler of its own (see PointerRouter). Only active and enabled behaviours hear it.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
