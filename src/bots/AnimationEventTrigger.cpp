#include "bots/AnimationEventTrigger.h"

void AnimationEventTrigger::RegisterEvent(const std::string& eventName, const void* subscriber,
                                          engine::Event<>::Handler callback) {
    events[eventName].AddListener(subscriber, std::move(callback));
}

void AnimationEventTrigger::UnregisterEvent(const std::string& eventName, const void* subscriber) {
    const auto entry = events.find(eventName);
    if (entry != events.end()) {
        entry->second.RemoveListener(subscriber);
    }
}

void AnimationEventTrigger::PatchEvent(const std::string& eventName) {
    const auto entry = events.find(eventName);
    if (entry != events.end() && !entry->second.Empty()) {
        entry->second.Invoke();
    }
}

// The lists are emptied rather than erased, so a callback that clears everything while its own
// event is being raised leaves that raise a list to finish on.
void AnimationEventTrigger::ClearEvents() {
    for (auto& entry : events) {
        entry.second.Clear();
    }
}
