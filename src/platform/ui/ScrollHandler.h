#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// A Behaviour that hears the mouse wheel turned while the pointer is over its object or a
// child without a scroll handler of its own.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
