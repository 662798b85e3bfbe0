#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/GameObject.h"

// Sets a scene-configured field the way content does, through its reflected name, so a test
// also catches a field that is missing from the reflection table or spelled differently.
template <class V, class C>
void SetReflectedField(C& component, std::string_view name, V value) {
    const engine::ComponentType& type = engine::ComponentType::Of<C>();
    const engine::FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr) << "no reflected field '" << name << "' on " << type.Name();
    *static_cast<V*>(field->address(type.Self(&component))) = value;
}
