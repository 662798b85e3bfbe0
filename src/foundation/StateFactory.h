#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/BaseState.h"
#include "foundation/TypeSlot.h"

namespace NimloExtension::Common {

// Makes and keeps the state objects of one machine, one per state class, keyed by the class's
// type slot (a bot changes state often, and a machine has only a handful of states, so a short
// list searched by number beats a map). They live as long as the factory.
template <class T>
class StateFactory {
public:
    explicit StateFactory(T* target) : owner(target) {}

    // The one object of class S, made on first request and given the owner before it is used.
    template <class S>
    BaseState<T>* GetState() {
        static_assert(std::is_base_of_v<BaseState<T>, S>, "a state derives from BaseState<T>");
        static_assert(std::is_default_constructible_v<S>, "states are made with no arguments");
        const std::size_t slot = TypeSlot::Of<S>();
        for (const auto& [stateSlot, state] : states) {
            if (stateSlot == slot) {
                return state.get();
            }
        }
        BaseState<T>* made = states.emplace_back(slot, std::make_unique<S>()).second.get();
        made->SetOwner(owner);
        return made;
    }

private:
    T* owner;
    std::vector<std::pair<std::size_t, std::unique_ptr<BaseState<T>>>> states;
};

}  // namespace NimloExtension::Common
