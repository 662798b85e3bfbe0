/*
 * Looks up component and asset types by name and fills the registry with the engine's own. Both
 * maps hold pointers to type descriptions and compare with std::less<>, so a string_view is
 * searched for without building a string. RegisterEngineTypes has to run before a lookup can find
 * an engine type.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// Returns null for a name that was not registered, so callers must check.
const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    auto found = components.find(name);
    return found == components.end() ? nullptr : found->second;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    auto found = assets.find(name);
    return found == assets.end() ? nullptr : found->second;
}

// The names come out sorted, since the map keeps its keys in order.
std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : components) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> TypeRegistry::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : assets) {
        names.push_back(name);
    }
    return names;
}

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.RegisterComponent<Transform>();
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimTypes(registry);
    RegisterCameraTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavTypes(registry);
}

}  // namespace engine
