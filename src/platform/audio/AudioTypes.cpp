/*
 * Registers the two asset types, clip and mixer, and the component that uses both, with the given
 * registry.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.RegisterAsset<AudioClip>();
    registry.RegisterAsset<AudioMixer>();
    registry.RegisterComponent<AudioSource>();
}

}  // namespace engine
