/*
 * Finds the UI object under a screen point and delivers pointer events to the handlers on it or
 * above it. A press raycasts once and records its targets in pointers; later moves and the release
 * look that record up by pointer id, and the release raycasts again only to decide on a click.
 * Handlers may call back into the router, so the methods copy what they need and update the record
 * before they send. Input polling and direct calls go through the same public methods.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>
#include <memory>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollHandler.h"

namespace engine {

namespace {

// Holds plain pointers and owns nothing: the constructor adds a router and the destructor removes
// it, which is how ExistingOf finds one by world.
std::vector<PointerRouter*>& Registry() {
    static std::vector<PointerRouter*> routers;
    return routers;
}

// The search starts at the parent, so a canvas does not count itself as the one above it.
bool IsRootCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.GetTransform().Parent();
    return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

// Graphics in drawing order: parents before children, earlier siblings first.
void CollectGraphics(const Transform& node, std::vector<Graphic*>& drawn) {
    const GameObject& object = node.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A disabled nested canvas drops its whole branch. A disabled graphic drops only itself, later
    // in IsHit, and its children can still be hit.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        drawn.push_back(graphic);
    }
    for (const Transform* child : node.Children()) {
        CollectGraphics(*child, drawn);
    }
}

bool IsHit(const Graphic& graphic, Vector2 screenPoint) {
    if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = graphic.GetComponent<RectTransform>();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint) &&
           !RectMask2D::ClipsAway(graphic.GetGameObject(), screenPoint);
}

PointerEventData EventAt(Vector2 position, Vector2 delta, int pointerId, Vector2 pressPosition) {
    PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pointerId = pointerId;
    data.pressPosition = pressPosition;
    return data;
}

// The handler interfaces do not derive from Behaviour, so this is a cast sideways through the
// object's real type, as with Joystick, which inherits both. It gives null when the behaviour
// lacks the interface.
template <class Handler>
Handler* AsHandler(const std::unique_ptr<Component>& component) {
    auto* behaviour = Behaviour::From(component.get());
    return behaviour && behaviour->IsActiveAndEnabled() ? dynamic_cast<Handler*>(behaviour)
                                                        : nullptr;
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (AsHandler<Handler>(component)) {
            return true;
        }
    }
    return false;
}

template <class Handler>
void CollectHandlers(const GameObject& object, std::vector<Ref<Behaviour>>& handlers) {
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (AsHandler<Handler>(component)) {
            handlers.emplace_back(static_cast<Behaviour*>(component.get()));
        }
    }
}

// The hit object itself is tried first. An object whose handlers are all switched off is passed
// over, and the search goes on to its parent.
template <class Handler>
GameObject* HandlerAbove(GameObject* hit) {
    for (Transform* node = hit ? &hit->GetTransform() : nullptr; node; node = node->Parent()) {
        if (HasHandler<Handler>(node->GetGameObject())) {
            return &node->GetGameObject();
        }
    }
    return nullptr;
}

// Every handler is looked up before the first call, so one that adds or removes components
// does not disturb the others; each is checked again just before its call.
// A drag is sent every frame the finger moves, so the list is a reused buffer; a handler
// that sends an event of its own gets a fresh one.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, Call call) {
    if (!target) {
        return;
    }
    static std::vector<Ref<Behaviour>> reused;
    static bool sending = false;
    // outermost is initialised before the constructor body sets sending, so only the first Send in
    // a chain sees true and takes the reused buffer. The destructor resets both even when a
    // handler throws. The statics exist once per template instantiation, and each lambda has its
    // own type, so only re-entry from the same call site needs the nested list.
    struct Turn {
        bool outermost = !sending;
        Turn() { sending = true; }
        ~Turn() {
            if (outermost) {
                reused.clear();
                sending = false;
            }
        }
    } turn;
    std::vector<Ref<Behaviour>> nested;
    std::vector<Ref<Behaviour>>& handlers = turn.outermost ? reused : nested;
    handlers.clear();
    CollectHandlers<Handler>(*target, handlers);
    for (const Ref<Behaviour>& behaviour : handlers) {
        if (behaviour && behaviour->IsActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(behaviour.Get()));
        }
    }
}

}  // namespace

PointerRouter* PointerRouter::ExistingOf(const World& world) {
    for (PointerRouter* router : Registry()) {
        if (&router->world == &world) {
            return router;
        }
    }
    return nullptr;
}

PointerRouter& PointerRouter::Of(World& world) {
    if (PointerRouter* existing = ExistingOf(world)) {
        return *existing;
    }
    auto router = std::shared_ptr<PointerRouter>(new PointerRouter(world));
    // The captured shared_ptr keeps the router alive along with the system, after the local one is
    // gone. The system stays registered while input is off and then does nothing.
    world.AddSystem(SystemPhase::PreUpdate, [router] {
        if (router->readsInput) {
            router->PollInput();
        }
    });
    return *router;
}

PointerRouter::PointerRouter(World& world) : world(world) {
    Registry().push_back(this);
}

PointerRouter::~PointerRouter() {
    std::erase(Registry(), this);
}

std::vector<Graphic*> PointerRouter::RaycastAll(Vector2 screenPoint) const {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Awoken()) {
        const GameObject& object = canvas->GetGameObject();
        if (&object.GetWorld() == &world && object.SceneHandle() != TEMPLATE_SCENE &&
            object.ActiveInHierarchy() && canvas->Enabled() && IsRootCanvas(*canvas)) {
            canvases.push_back(canvas);
        }
    }
    // Bottom first; equal orders keep the world's order, so the later canvas ends on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    std::vector<Graphic*> hits;
    // Both lists are in drawing order and are walked backwards. Canvases A, B and C with orders 5,
    // 0 and 5 sort to B, A, C and are searched as C, A, B.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<Graphic*> drawn;
        CollectGraphics((*canvas)->GetTransform(), drawn);
        for (auto graphic = drawn.rbegin(); graphic != drawn.rend(); ++graphic) {
            if (IsHit(**graphic, screenPoint)) {
                hits.push_back(*graphic);
            }
        }
    }
    return hits;
}

Graphic* PointerRouter::Raycast(Vector2 screenPoint) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void PointerRouter::PointerDown(int pointerId, Vector2 screenPoint) {
    if (IsPointerDown(pointerId)) {
        PointerUp(pointerId, screenPoint);
    }
    Graphic* hitGraphic = Raycast(screenPoint);
    GameObject* hit = hitGraphic ? &hitGraphic->GetGameObject() : nullptr;
    GameObject* downTarget = HandlerAbove<PointerDownHandler>(hit);
    GameObject* pressed = downTarget ? downTarget : HandlerAbove<PointerClickHandler>(hit);
    // Recorded before the handlers run, so one that asks about this pointer sees it down.
    GameObject* dragged = HandlerAbove<DragHandler>(hit);
    // The last field starts dragging as true when one object takes both press and drag, so its
    // first movement is sent without a threshold. It is also true when neither was found, and Send
    // then drops the moves for want of a target.
    pointers.push_back({pointerId, screenPoint, screenPoint, Ref<GameObject>(pressed),
                        Ref<GameObject>(dragged), dragged == pressed});
    PointerEventData data = EventAt(screenPoint, Vector2::Zero(), pointerId, screenPoint);
    Send<PointerDownHandler>(Ref<GameObject>(downTarget),
                             [&](PointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void PointerRouter::PointerMove(int pointerId, Vector2 screenPoint) {
    Pointer* pointer = Find(pointerId);
    if (!pointer || pointer->position == screenPoint) {
        return;
    }
    // Read before Drags changes the position and the flag. Pressed at (100, 100) and moved to
    // (104, 100), the pointer is short of the threshold; at (112, 100) the first drag carries (12,
    // 0), not (8, 0), and a move on to (115, 100) carries (3, 0).
    const Vector2 from = pointer->dragging ? pointer->position : pointer->pressPosition;
    const Ref<GameObject> dragged = pointer->dragged;
    PointerEventData data =
        EventAt(screenPoint, screenPoint - from, pointerId, pointer->pressPosition);
    if (!Drags(*pointer, screenPoint)) {
        return;
    }
    Send<DragHandler>(dragged, [&](DragHandler& handler) { handler.OnDrag(data); });
}

bool PointerRouter::Drags(Pointer& pointer, Vector2 screenPoint) {
    pointer.position = screenPoint;
    if (pointer.dragging) {
        return true;
    }
    if (!pointer.dragged ||
        Vector2::Distance(screenPoint, pointer.pressPosition) < DRAG_THRESHOLD) {
        return false;
    }
    // The record is settled before the send, because a handler that calls the router can change
    // pointers and leave this reference dangling. With pressed empty, the later release sends
    // neither an up nor a click.
    pointer.dragging = true;
    const Ref<GameObject> pressed = pointer.pressed;
    pointer.pressed = Ref<GameObject>();
    PointerEventData data =
        EventAt(screenPoint, Vector2::Zero(), pointer.pointerId, pointer.pressPosition);
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    return true;
}

void PointerRouter::Scroll(Vector2 screenPoint, Vector2 notches) {
    // PollInput calls this on every poll, so a still wheel returns before the raycast.
    if (notches == Vector2::Zero()) {
        return;
    }
    Graphic* hitGraphic = Raycast(screenPoint);
    GameObject* target =
        HandlerAbove<ScrollHandler>(hitGraphic ? &hitGraphic->GetGameObject() : nullptr);
    PointerEventData data = EventAt(screenPoint, Vector2::Zero(), MOUSE_POINTER, screenPoint);
    data.scrollDelta = notches;
    Send<ScrollHandler>(Ref<GameObject>(target),
                        [&](ScrollHandler& handler) { handler.OnScroll(data); });
}

void PointerRouter::PointerUp(int pointerId, Vector2 screenPoint) {
    Release(pointerId, screenPoint, true);
}

void PointerRouter::PointerCancel(int pointerId) {
    if (const Pointer* pointer = Find(pointerId)) {
        Release(pointerId, pointer->position, false);
    }
}

void PointerRouter::Release(int pointerId, Vector2 screenPoint, bool mayClick) {
    Pointer* pointer = Find(pointerId);
    if (!pointer) {
        return;
    }
    // Copied and erased before any handler runs, so a handler sees the pointer as up and may press
    // it again without that new press being erased here.
    const Pointer released = *pointer;
    std::erase_if(pointers, [pointerId](const Pointer& p) { return p.pointerId == pointerId; });
    PointerEventData data =
        EventAt(screenPoint, screenPoint - released.position, pointerId, released.pressPosition);
    Send<PointerUpHandler>(released.pressed,
                           [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (!mayClick || !released.pressed) {
        return;
    }
    Graphic* hitGraphic = Raycast(screenPoint);
    GameObject* clickTarget =
        HandlerAbove<PointerClickHandler>(hitGraphic ? &hitGraphic->GetGameObject() : nullptr);
    // A press taken by a down handler clicks only if the same object also has the nearest click
    // handler. A child with just a down handler inside a clickable parent takes the press, the
    // click search finds the parent, and no click is sent.
    if (released.pressed == clickTarget) {
        Send<PointerClickHandler>(
            released.pressed, [&](PointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
}

GameObject* PointerRouter::PressTarget(int pointerId) const {
    const Pointer* pointer = Find(pointerId);
    return pointer ? pointer->pressed.Get() : nullptr;
}

bool PointerRouter::IsPointerDown(int pointerId) const {
    return Find(pointerId) != nullptr;
}

void PointerRouter::SetReadsInput(bool value) {
    // A finger held when input stops would otherwise leave its press, and a joystick's
    // value, standing for ever.
    if (readsInput && !value) {
        // Pointers with other ids, driven by direct calls, stay down.
        PointerCancel(MOUSE_POINTER);
    }
    readsInput = value;
}

void PointerRouter::PollInput() {
    const Vector3 mouse = Input::MousePosition();
    const Vector2 position(mouse.x, mouse.y);
    // The frame of the press sends no move. The release is tested separately, so a press and
    // release reported in one frame still give a down and an up. A button already held when
    // polling starts has no record, and PointerMove ignores it.
    if (Input::GetMouseButtonDown(0)) {
        PointerDown(MOUSE_POINTER, position);
    } else if (Input::GetMouseButton(0)) {
        PointerMove(MOUSE_POINTER, position);
    }
    if (Input::GetMouseButtonUp(0)) {
        PointerUp(MOUSE_POINTER, position);
    }
    Scroll(position, Input::MouseScrollDelta());
}

// The result points into the vector, so it holds only until a press or release changes the list.
PointerRouter::Pointer* PointerRouter::Find(int pointerId) {
    auto found = std::find_if(pointers.begin(), pointers.end(),
                              [pointerId](const Pointer& p) { return p.pointerId == pointerId; });
    return found == pointers.end() ? nullptr : &*found;
}

const PointerRouter::Pointer* PointerRouter::Find(int pointerId) const {
    return const_cast<PointerRouter*>(this)->Find(pointerId);
}

}  // namespace engine
