#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// A Behaviour that hears a pointer go down and come up over its object (or over children
// without a click handler of their own).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
