#pragma once

namespace engine {

class TypeRegistry;

// The component and asset types of the audio module that content may name.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
