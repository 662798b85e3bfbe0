/*
 * Holds the pressed flag from pointer down until pointer up or disable, and raises onClick if the
 * button is interactable and active when the click arrives.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
    pressed = interactable;
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed = false;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::OnDisable() {
    pressed = false;
}

}  // namespace engine
