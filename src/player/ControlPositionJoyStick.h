#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/RectTransform.h"

// The full-screen touch area that steers the player: the joystick jumps under the finger where
// it touches down, the touch is forwarded to it, and its value goes out every frame.
class ControlPositionJoyStick : public engine::Behaviour,
                                public engine::PointerDownHandler,
                                public engine::DragHandler,
                                public engine::PointerUpHandler {
public:
    // The driven joystick's value (snapped where the widget snaps), every frame while anybody
    // listens, zero included: a lifted finger reads as a stop on the very next frame.
    static inline engine::Event<engine::Vector2> OnChangeMoveInput;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Drives `joystick` from now on; the hooks leave the widget driven before.
    void SetMainJoyStick(engine::Joystick* joystick);
    engine::Joystick* MainJoyStick() const { return _mJoyStick.Get(); }

    // Overridable, in slot order: extension points, empty here.
    virtual void Init() {}
    virtual void OnPointerUpCallback(const engine::PointerEventData& /*eventData*/) {}
    virtual void OnPointerDownCallback(const engine::PointerEventData& /*eventData*/) {}
    virtual void OnDragCallback(const engine::PointerEventData& /*eventData*/) {}

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("_mJoyStick", &ControlPositionJoyStick::_mJoyStick);
        r.Field("disableWhenNotUse", &ControlPositionJoyStick::disableWhenNotUse);
    }

private:
    void Detach();
    void ShowJoystick(bool visible);

    engine::Ref<engine::Joystick> _mJoyStick;
    engine::Ref<engine::Joystick> hookedJoyStick;  // the widget our hooks are attached to
    bool disableWhenNotUse = false;
    engine::Ref<engine::RectTransform> JoyStickParent;
    engine::Ref<engine::RectTransform> JoyStickRect;
    engine::Ref<engine::EventSystem> eventSystem;
    engine::Ref<engine::Canvas> _mCanvas;
    engine::Ref<engine::RectTransform> _mCanvasRect;
};
