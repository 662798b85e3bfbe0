/*
 * Enters the animation clip as an asset and the animator as a component in the given registry.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.RegisterAsset<AnimationClip>();
    registry.RegisterComponent<Animator>();
}

}  // namespace engine
