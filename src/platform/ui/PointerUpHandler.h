#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// A Behaviour that hears the release of a pointer whose press its object took, wherever the
// pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
