#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// A Behaviour that hears a pointer move that went down over its object or a child without a
// drag handler of its own, until the pointer is released, wherever it goes.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
