#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.RegisterAsset<AnimationClip>();
}

}  // namespace engine
