/*
 * Maps a blend's progress to the incoming shot's weight.
 */
#include "platform/camera/CameraBlendDefinition.h"

#include "platform/core/Mathf.h"

namespace engine {

float CameraBlendDefinition::Weight(float progress) const {
    const float p = Mathf::Clamp01(progress);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return p;
        case CameraBlendStyle::EaseInOut:
            // Flat at both ends: progress 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5.
            return p * p * (3.0f - 2.0f * p);
    }
    return p;
}

}  // namespace engine
