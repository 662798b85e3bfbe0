#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

namespace engine {

// A clickable element. A click is a press and a release over the same button, as the pointer
// router decides (PointerClickHandler); the button answers it with onClick while it is
// interactable and active. It also takes the press itself, so a press on a button inside a
// larger touch area stays with the button.
//
// Frame by frame, for a finger that taps it:
//   frame 1  finger down over it   IsPressed() true, nothing raised
//   frame 2  finger lifted over it IsPressed() false, onClick raised
// Lifted elsewhere: IsPressed() false, no click.
class Button : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    Event<> onClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("interactable", &Button::interactable);
    }

private:
    bool interactable = true;
    bool pressed = false;
};

}  // namespace engine
