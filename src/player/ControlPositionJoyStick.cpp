/*
 * Sits between the touch area and one joystick widget, with traffic both ways. Pointer events on
 * the area are forwarded to the widget, the widget's own events come back through the hooks to the
 * overridable callbacks, and Update polls its direction for the listeners. SetMainJoyStick does
 * the wiring, both from Awake and for a later swap, and Detach undoes the hooks.
 */
#include "player/ControlPositionJoyStick.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransformUtility.h"

void ControlPositionJoyStick::Awake() {
    JoyStickParent = GetComponent<engine::RectTransform>();
    SetMainJoyStick(_mJoyStick.Get());
}

void ControlPositionJoyStick::SetMainJoyStick(engine::Joystick* joystick) {
    // Runs before anything is hooked, so setting the same widget twice does not double its
    // listeners.
    Detach();
    _mJoyStick = joystick;
    if (!joystick) {
        return;
    }
    JoyStickRect = joystick->GetComponent<engine::RectTransform>();
    eventSystem = engine::EventSystem::Current();
    _mCanvas = GetComponentInParent<engine::Canvas>();
    _mCanvasRect = _mCanvas ? _mCanvas->GetComponent<engine::RectTransform>() : nullptr;
    joystick->onPointerUp.AddListener(
        this, [this](const engine::PointerEventData& e) { OnPointerUpCallback(e); });
    joystick->onPointerDown.AddListener(
        this, [this](const engine::PointerEventData& e) { OnPointerDownCallback(e); });
    joystick->onDrag.AddListener(this,
                                 [this](const engine::PointerEventData& e) { OnDragCallback(e); });
    hookedJoyStick = joystick;
    // Init comes once the references and hooks are in place but before the widget is set up, so an
    // override can rely on the former only.
    Init();
    joystick->SetUp();
    ShowJoystick(!disableWhenNotUse);
}

// Goes by hookedJoyStick and not _mJoyStick, which in Awake already holds a widget that has no
// hooks yet.
void ControlPositionJoyStick::Detach() {
    if (engine::Joystick* old = hookedJoyStick.Get()) {
        old->onPointerUp.RemoveListener(this);
        old->onPointerDown.RemoveListener(this);
        old->onDrag.RemoveListener(this);
    }
    hookedJoyStick.Reset();
}

void ControlPositionJoyStick::Update() {
    if (OnChangeMoveInput.Empty()) {
        return;
    }
    const engine::Joystick* joystick = _mJoyStick.Get();
    // Without a widget the listeners still get zero, so they are not left with the last direction.
    OnChangeMoveInput.Invoke(joystick ? joystick->Direction() : engine::Vector2(0.0f, 0.0f));
}

void ControlPositionJoyStick::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Joystick* joystick = _mJoyStick.Get();
    if (!joystick) {
        return;
    }
    // The pivot moves first, so the widget handles the press from its new place.
    if (JoyStickRect) {
        engine::RectTransformUtility::SetPivotScreenPoint(*JoyStickRect, eventData.position);
    }
    joystick->OnPointerDown(eventData);
    ShowJoystick(true);
}

void ControlPositionJoyStick::OnDrag(engine::PointerEventData& eventData) {
    if (engine::Joystick* joystick = _mJoyStick.Get()) {
        joystick->OnDrag(eventData);
    }
}

void ControlPositionJoyStick::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Joystick* joystick = _mJoyStick.Get();
    if (!joystick) {
        return;
    }
    joystick->OnPointerUp(eventData);
    ShowJoystick(!disableWhenNotUse);
}

// A finger still down when the area goes away would leave the stick deflected for good.
void ControlPositionJoyStick::OnDisable() {
    if (engine::Joystick* joystick = _mJoyStick.Get()) {
        engine::PointerEventData release;
        joystick->OnPointerUp(release);
    }
}

void ControlPositionJoyStick::OnDestroy() {
    // The hooks capture this, so they must not outlive the component.
    Detach();
}

void ControlPositionJoyStick::ShowJoystick(bool visible) {
    if (engine::Joystick* joystick = _mJoyStick.Get()) {
        joystick->GetGameObject().SetActive(visible);
    }
}
