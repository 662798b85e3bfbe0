#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Reflection.h"

namespace engine {

class Component;
class Behaviour;

// Everything the world needs to know about one component class: its reflected fields, how to
// make one, and which per-frame hooks it overrides (only those are dispatched).
class ComponentType : public TypeInfo {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using SelfCast = void* (*)(Component*);

    template <class T>
    static const ComponentType& Of();

    std::unique_ptr<Component> Create() const { return factory(); }
    // The address of the reflected object inside a component of this type.
    void* Self(Component* component) const { return selfCast(component); }
    const std::type_info& CppType() const { return *cppType; }

    // Derives from Behaviour: read instead of a dynamic cast, which walks the class tree.
    bool isBehaviour = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedUpdate = false;

private:
    ComponentType(std::string name, Factory make, SelfCast cast, const std::type_info& type)
        : TypeInfo(std::move(name)), factory(make), selfCast(cast), cppType(&type) {}

    Factory factory;
    SelfCast selfCast;
    const std::type_info* cppType;
};

}  // namespace engine
