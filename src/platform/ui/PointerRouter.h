#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class World;

// Sends pointer presses, drags and releases to the UI.
//
// Raycast: of the active and enabled Graphics that are raycast targets and whose rectangle
// holds the point, the topmost wins: canvases by sorting order (higher on top; ties go to the
// later canvas of the world), inside a canvas by hierarchy order (depth first, a later sibling
// and a child above its parent). Nested canvases draw as part of their outermost canvas.
// Only the topmost graphic counts, so a panel without handlers still shields what lies below.
// A graphic outside an enabled RectMask2D above it is not hit.
//
// Handlers are looked up from the hit object towards the root; the first object that has an
// active and enabled behaviour with the interface gets the event, on every such behaviour of
// that object. Per pointer:
//   down   OnPointerDown to the down handler above the hit (failing that, the press goes to
//          the click handler above it, which then hears no down); the drag handler above the
//          hit is remembered
//   move   OnDrag to the remembered drag handler, when the pointer has moved. When that
//          handler is not the object that took the press (a scroll view under a button), the
//          drag begins only once the pointer is DRAG_THRESHOLD pixels from where it went
//          down: the first OnDrag then carries the whole way from there, and the press
//          target hears OnPointerUp and loses the press, so the drag clicks nothing
//   up     OnPointerUp to the object that got the press, then OnPointerClick to it if the
//          click handler above what lies under the pointer now is that same object
//   cancel OnPointerUp only (a press that input stopped reporting is no tap)
//   scroll OnScroll to the scroll handler above what lies under the pointer
// A second down of a pointer that is already down releases the first press there.
// Drags and releases go to the objects chosen at the press, wherever the pointer is; an
// object destroyed or switched off since hears nothing.
//
// Positions are screen pixels, origin lower-left. Sources: the methods below (tests, the
// console), and, while an EventSystem is enabled, the mouse's primary button as pointer 0
// and its wheel, read from Input in the PreUpdate phase so behaviours see this frame's
// presses in their Update.
class PointerRouter {
public:
    // The world's router, made and registered on first use.
    static PointerRouter& Of(World& world);
    // The world's router if one was made, else null (for callers that must not make one,
    // such as behaviours switched off while their world shuts down).
    static PointerRouter* ExistingOf(const World& world);
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    // Ends a press without a click: OnPointerUp to its press target at its last position.
    void PointerCancel(int pointerId);
    // The wheel turned by `notches` (y positive up) with the pointer at the screen point.
    void Scroll(Vector2 screenPoint, Vector2 notches);

    // How far, in screen pixels, a press travels before a drag handler other than the
    // press's own takes it over, as the engines' event system has it.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    // The topmost raycast target under the screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Every raycast target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // The object that took the pointer's press; null when the pointer is up or nobody took it.
    GameObject* PressTarget(int pointerId) const;
    bool IsPointerDown(int pointerId) const;

    // The pointer that stands for the mouse's primary button and the first finger.
    static constexpr int MOUSE_POINTER = 0;
    bool ReadsInput() const { return readsInput; }
    // Turning it off cancels the input's pointer if it is down.
    void SetReadsInput(bool value);

    World& GetWorld() const { return world; }

private:
    explicit PointerRouter(World& world);

    struct Pointer {
        int pointerId;
        Vector2 position;
        Vector2 pressPosition;
        Ref<GameObject> pressed;
        Ref<GameObject> dragged;
        bool dragging;
    };

    void PollInput();
    void Release(int pointerId, Vector2 screenPoint, bool mayClick);
    // Whether this move starts or continues a drag; a drag begun here takes over the press.
    bool Drags(Pointer& pointer, Vector2 screenPoint);
    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;

    World& world;
    std::vector<Pointer> pointers;
    bool readsInput = false;
};

}  // namespace engine
