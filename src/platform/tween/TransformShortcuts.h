#pragma once

#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeTweener.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// Tweens of a transform, made in its world with the transform as their target. Start values
// are read when each tween starts (after its delay), not here.

Tween DOMove(Transform& target, Vector3 end, float duration);
Tween DOLocalMove(Transform& target, Vector3 end, float duration);

// Arcs to `end`: X and Z move linearly, Y rises `jumpPower` and falls back `numJumps` times
// (at least 1) while drifting from the start height to the end height. A sequence, eased
// OutQuad as a whole (SetEase(Ease::Linear) for an even pace); it lands exactly on `end`.
Sequence DOJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);
Sequence DOLocalJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);

// The local scale; the float form scales uniformly.
Tween DOScale(Transform& target, Vector3 end, float duration);
Tween DOScale(Transform& target, float end, float duration);

// To Euler angles in degrees, from the current ones; see EulerTweener for the modes.
Tween DORotate(Transform& target, Vector3 endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& target, Vector3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);

// Straight segments through the waypoints at constant speed; see PathTweener.
Tween DOPath(Transform& target, std::vector<Vector3> waypoints, float duration);
Tween DOLocalPath(Transform& target, std::vector<Vector3> waypoints, float duration);

// Shakes the local position and returns it exactly to where it started; see ShakeTweener.
// A duration of 0 or less makes no tween (an empty handle).
Tween DOShakePosition(Transform& target, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
