#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/AxisOptions.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;
class Image;

// An on-screen stick: a base (the background) and a handle (a child of the base), on an
// object under a canvas. Its value lies in the unit disc:
//   while a finger is down, value = (finger - base centre) / base radius, in screen pixels
//   (so the canvas scale cancels out), then
//     restricted to one axis (the other component zeroed) when the axis options say so,
//     zero when its length is within the dead zone,
//     normalised to length 1 when longer than 1;
//   zero when no finger is down.
// The handle is drawn at value * radius * handle range from the base centre (in the base's
// units). The radius is half the base's size, per axis.
//
// Event order:
//   down:  the drag step (below), then the onPointerDown callbacks
//   drag:  the onDrag callbacks, then the value and the handle are updated
//   up:    the onPointerUp callbacks, then the value is zero and the handle centred
//
// Variants override SetUp, the pointer handlers or HandleInput and call the base versions.
class Joystick : public Behaviour,
                 public PointerDownHandler,
                 public DragHandler,
                 public PointerUpHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onPointerUp;

    // The value as stored, without snapping.
    Vector2 Value() const { return input; }
    // The value's components with the snapping that the widget's settings ask for.
    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The base's half size in screen pixels: how far a finger moves for a full deflection.
    Vector2 ScreenRadius() const;
    // Snaps one component of the value (value is that component): with both axes free, a
    // component becomes 0 when the stick points within 22.5 degrees of the other axis and
    // its sign otherwise, so the stick snaps to eight directions; with one axis, its sign.
    // Zero stays zero.
    float SnapFloat(float value, AxisOptions snapAxis) const;

    float HandleRange() const { return handleRange; }
    // Negative values are taken as their size.
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    // Negative values are taken as their size.
    void SetDeadZone(float value);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    void SetSnapX(bool value) { snapX = value; }
    void SetSnapY(bool value) { snapY = value; }

    RectTransform* Background() const { return background.Get(); }
    RectTransform* Handle() const { return handle.Get(); }
    void SetBackground(Ref<RectTransform> value) { background = std::move(value); }
    void SetHandle(Ref<RectTransform> value) { handle = std::move(value); }
    // The Image components on the base and the handle objects; null when absent.
    Image* BackgroundImage() const;
    Image* HandleImage() const;
    // Switches the base and handle images on or off (the widget keeps working unseen).
    void SetImagesEnabled(bool enabled);

    // Finds the canvas, cleans the settings and centres the handle on the base. Runs at Start
    // and again whenever a controller calls it.
    virtual void SetUp();
    void Start() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("handleRange", &Joystick::handleRange);
        r.Field("deadZone", &Joystick::deadZone);
        r.Field("axisOptions", &Joystick::axisOptions);
        r.Field("snapX", &Joystick::snapX);
        r.Field("snapY", &Joystick::snapY);
        r.Field("background", &Joystick::background);
        r.Field("handle", &Joystick::handle);
    }

protected:
    // Stores the value from the restricted offset: its length in base radii, its direction
    // (unit length, or zero) and the base radius in the base's units. Applies the dead zone
    // and the clamp to length 1.
    virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius);
    // The anchored position that puts the base's centre under the screen point.
    Vector2 ScreenPointToAnchoredPosition(Vector2 screenPoint) const;
    // Half the base's size, in the base's units.
    Vector2 Radius() const;
    Canvas* GetCanvas() const { return canvas.Get(); }
    void SetValue(Vector2 value) { input = value; }

private:
    Vector2 BaseCentreScreenPoint() const;
    void PlaceHandle();

    float handleRange = 1.0f;  // [Limit: >= 0] handle travel in base radii
    float deadZone = 0.0f;     // [Limit: >= 0] in base radii
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    Ref<Canvas> canvas;
    Vector2 input;
};

}  // namespace engine
