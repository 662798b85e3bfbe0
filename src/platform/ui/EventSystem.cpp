/*
 * Keeps the enabled event systems of all worlds in one list, in the order they were enabled, and
 * switches input reading on each world's router to match. Current takes the last entry, whichever
 * world it belongs to.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/PointerRouter.h"

namespace engine {

namespace {

// Enabled event systems, oldest first.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

bool AnyEnabledIn(const World& world) {
    return std::any_of(
        EnabledSystems().begin(), EnabledSystems().end(),
        [&world](const EventSystem* system) { return &system->GetWorld() == &world; });
}

}  // namespace

EventSystem* EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().back();
}

PointerRouter& EventSystem::Router() const {
    return PointerRouter::Of(GetWorld());
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    Router().SetReadsInput(true);
}

void EventSystem::OnDisable() {
    // Removal comes before the check below, or this system would count itself and keep its world's
    // input on.
    std::erase(EnabledSystems(), this);
    // The router may be absent here, so null is skipped. Reading stays on while another system of
    // the same world is enabled.
    if (PointerRouter* router = PointerRouter::ExistingOf(GetWorld())) {
        router->SetReadsInput(AnyEnabledIn(GetWorld()));
    }
}

}  // namespace engine
