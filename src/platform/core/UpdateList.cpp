#include "platform/core/UpdateList.h"

#include "platform/core/Behaviour.h"

namespace engine {

void UpdateList::Add(Behaviour& behaviour) {
    if (behaviour.*slot >= 0) {
        return;
    }
    behaviour.*slot = static_cast<int>(items.size());
    items.push_back(&behaviour);
}

void UpdateList::Remove(Behaviour& behaviour) {
    const int index = behaviour.*slot;
    if (index < 0) {
        return;
    }
    items[static_cast<std::size_t>(index)] = nullptr;
    behaviour.*slot = -1;
    ++holes;
    // Compacting on every leave would make unloading a big scene quadratic.
    if (holes * 2 > items.size()) {
        Compact();
    }
}

void UpdateList::Compact() {
    if (walking > 0 || holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (Behaviour* behaviour : items) {
        if (behaviour) {
            behaviour->*slot = static_cast<int>(kept);
            items[kept++] = behaviour;
        }
    }
    items.resize(kept);
    holes = 0;
}

}  // namespace engine
