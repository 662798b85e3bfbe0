/*
 * Keeps behaviours in one bucket per type and stores each one's index in the behaviour itself,
 * through slot, so leaving needs no search. A negative slot means not in the list, which makes a
 * repeated Add or Remove harmless. Leaving only punches a hole; holes are closed when no walk is
 * running.
 */
#include "platform/core/UpdateList.h"

#include "platform/core/Behaviour.h"

namespace engine {

UpdateList::Bucket& UpdateList::BucketOf(const Behaviour& behaviour) {
    // An index is stored, not a pointer, because buckets may reallocate as it grows.
    auto [found, added] = bucketOfType.try_emplace(&behaviour.Type(), buckets.size());
    if (added) {
        buckets.emplace_back();
    }
    return buckets[found->second];
}

void UpdateList::Add(Behaviour& behaviour) {
    if (behaviour.*slot >= 0) {
        return;
    }
    Bucket& bucket = BucketOf(behaviour);
    behaviour.*slot = static_cast<int>(bucket.items.size());
    bucket.items.push_back(&behaviour);
    ++members;
}

void UpdateList::Remove(Behaviour& behaviour) {
    const int index = behaviour.*slot;
    if (index < 0) {
        return;
    }
    Bucket& bucket = BucketOf(behaviour);
    bucket.items[static_cast<std::size_t>(index)] = nullptr;
    behaviour.*slot = -1;
    // With five items, two holes stay (4 > 5 fails) and a third compacts (6 > 5).
    ++bucket.holes;
    --members;
    // Compacting on every leave would make unloading a big scene quadratic.
    if (walking == 0 && bucket.holes * 2 > bucket.items.size()) {
        Compact(bucket, slot);
    }
}

void UpdateList::Compact() {
    if (walking > 0) {
        return;
    }
    for (Bucket& bucket : buckets) {
        Compact(bucket, slot);
    }
}

// Order is kept: A, null, C becomes A, C, and C's slot changes from 2 to 1.
void UpdateList::Compact(Bucket& bucket, int Behaviour::*slot) {
    if (bucket.holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (Behaviour* behaviour : bucket.items) {
        if (behaviour) {
            behaviour->*slot = static_cast<int>(kept);
            bucket.items[kept++] = behaviour;
        }
    }
    bucket.items.resize(kept);
    bucket.holes = 0;
}

}  // namespace engine
