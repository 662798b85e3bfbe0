/*
 * Starts one endless tween and keeps its handle for IsPlaying to query.
 */
#include "ui/anim/RotateAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"

namespace NimloExtension::UI::Animation {

void RotateAnim::Start() {
    // Linear easing keeps the speed even where one loop meets the next.
    spin = engine::DORotate(GetTransform(), targetRotate, time, engine::RotateMode::WorldAxisAdd)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Incremental)
               .SetUpdate(true)
               .SetId(InstanceId());
}

}  // namespace NimloExtension::UI::Animation
