#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours that get one per-frame hook, in the order they joined. Safe against joins
// and leaves while it is being walked: a behaviour that joins is first called on the next
// walk, one that leaves is skipped at once.
class UpdateList {
public:
    explicit UpdateList(int Behaviour::*slot) : slot(slot) {}

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    std::size_t Count() const { return items.size() - holes; }

    template <class Call>
    void ForEach(Call call) {
        const std::size_t count = items.size();
        ++walking;
        for (std::size_t i = 0; i < count; ++i) {
            if (Behaviour* behaviour = items[i]) {
                call(*behaviour);
            }
        }
        --walking;
        Compact();
    }

private:
    void Compact();

    int Behaviour::*slot;
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
    int walking = 0;
};

}  // namespace engine
