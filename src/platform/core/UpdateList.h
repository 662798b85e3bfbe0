#pragma once

#include <cstddef>
#include <exception>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class ComponentType;

// The behaviours that get one per-frame hook. They are walked type by type (types in the
// order they first joined, behaviours of a type in the order they joined), so that the
// processor sees runs of the same Update instead of a different one at every step. Order
// between behaviours of different types is not something game code may rely on.
//
// Safe against joins and leaves while it is being walked: a behaviour that joins is first
// called on the next walk, one that leaves is skipped at once.
class UpdateList {
public:
    explicit UpdateList(int Behaviour::*slot) : slot(slot) {}

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    std::size_t Count() const { return members; }

    // Calls `call` on each member; an exception from one member goes to `onError` and the
    // walk goes on with the next. The guard sits outside the inner loop so that the common,
    // fault-free walk is a plain loop of virtual calls.
    template <class Call, class OnError>
    void ForEach(Call call, OnError onError) {
        ++walking;
        const std::size_t bucketCount = buckets.size();
        for (std::size_t b = 0; b < bucketCount; ++b) {
            buckets[b].walkEnd = buckets[b].items.size();
        }
        for (std::size_t b = 0; b < bucketCount; ++b) {
            std::size_t i = 0;
            while (i < buckets[b].walkEnd) {
                try {
                    for (; i < buckets[b].walkEnd; ++i) {
                        if (Behaviour* behaviour = buckets[b].items[i]) {
                            call(*behaviour);
                        }
                    }
                } catch (const std::exception& error) {
                    if (Behaviour* behaviour = buckets[b].items[i]) {
                        onError(*behaviour, error);
                    }
                    ++i;
                }
            }
        }
        --walking;
        Compact();
    }

private:
    struct Bucket {
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
        std::size_t walkEnd = 0;
    };

    Bucket& BucketOf(const Behaviour& behaviour);
    void Compact();
    static void Compact(Bucket& bucket, int Behaviour::*slot);

    int Behaviour::*slot;
    std::vector<Bucket> buckets;
    std::unordered_map<const ComponentType*, std::size_t> bucketOfType;
    std::size_t members = 0;
    int walking = 0;
};

}  // namespace engine
