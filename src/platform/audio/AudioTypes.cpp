#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.RegisterAsset<AudioClip>();
}

}  // namespace engine
