#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "foundation/BaseState.h"
#include "platform/core/Reflection.h"

namespace NimloExtension::Common {

// Makes and keeps the state objects of one machine, one per state class, keyed by the class
// name as the type system prints it ("BuyingState"). They live as long as the factory.
template <class T>
class StateFactory {
public:
    explicit StateFactory(T* target) : owner(target) {}

    // The one object of class S, made on first request and given the owner before it is used.
    template <class S>
    BaseState<T>* GetState() {
        static_assert(std::is_base_of_v<BaseState<T>, S>, "a state derives from BaseState<T>");
        static_assert(std::is_default_constructible_v<S>, "states are made with no arguments");
        const std::string key = engine::QualifiedTypeName(typeid(S));
        auto found = states.find(key);
        if (found == states.end()) {
            found = states.emplace(key, std::make_unique<S>()).first;
            found->second->SetOwner(owner);
        }
        return found->second.get();
    }

private:
    T* owner;
    std::map<std::string, std::unique_ptr<BaseState<T>>> states;
};

}  // namespace NimloExtension::Common
