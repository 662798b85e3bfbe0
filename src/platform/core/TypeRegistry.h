#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetType.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

namespace engine {

// The component and asset types that content may name, by their type name. Filled once at
// start-up by each module's registration function.
class TypeRegistry {
public:
    template <class T>
    void RegisterComponent() {
        const ComponentType& type = ComponentType::Of<T>();
        components[type.Name()] = &type;
    }
    template <class T>
    void RegisterAsset() {
        const AssetType& type = AssetType::Of<T>();
        assets[type.Name()] = &type;
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const AssetType* FindAsset(std::string_view name) const;
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

private:
    std::map<std::string, const ComponentType*, std::less<>> components;
    std::map<std::string, const AssetType*, std::less<>> assets;
};

// Registers the engine's own component types (Transform and those of every engine module).
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
