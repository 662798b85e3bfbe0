/*
 * Turns a transform by blending from the pose it had when the tween started. CaptureStart stores
 * the start angles, the start rotation and the change per axis; ApplyAt rebuilds the rotation from
 * those alone, so nothing accumulates from update to update. CaptureStart therefore has to run
 * before ApplyAt.
 */
#include "platform/tween/EulerTweener.h"

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/tween/LiveTarget.h"

namespace engine {

namespace {

// A turn of 270 becomes -90, and -270 becomes 90. It wraps once, which is enough for sizes up to
// 540.
float ShortestTurn(float turn) {
    const float size = std::abs(turn);
    if (size <= 180.0f) {
        return turn;
    }
    return turn > 0 ? -(360.0f - size) : 360.0f - size;
}

}  // namespace

EulerTweener::EulerTweener(TweenManager& manager, Ref<Transform> transform, bool local, Vector3 end,
                           double duration, RotateMode mode)
    : Tweener(manager, duration),
      transform(std::move(transform)),
      local(local),
      mode(mode),
      end(end) {}

bool EulerTweener::IsAdditive() const {
    return mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd;
}

void EulerTweener::CaptureStart() {
    const Transform& t = LiveTarget(transform);
    start = local ? t.LocalEulerAngles() : t.EulerAngles();
    startRotation = t.Rotation();
    if (isRelative || IsAdditive()) {
        change = end;
    } else if (mode == RotateMode::Fast) {
        for (int axis = 0; axis < 3; ++axis) {
            // From 350 to an end of 450: the end becomes 90, the turn -260, and the wrap makes it
            // 100.
            const float wrappedEnd = end[axis] > 360.0f ? std::fmod(end[axis], 360.0f) : end[axis];
            change[axis] = ShortestTurn(wrappedEnd - start[axis]);
        }
    } else {
        change = end - start;
    }
}

void EulerTweener::ApplyAt(double elapsed) {
    // Counted in whole changes: two incremental cycles and an eased half give 2.5.
    const float turned = static_cast<float>(IncrementalCycles()) + EasedFraction(elapsed);
    Transform& t = LiveTarget(transform);
    if (mode == RotateMode::WorldAxisAdd) {
        // The left factor acts last, so the turn is about the world's axes; as the right factor
        // below it is about the object's own.
        t.SetRotation(Quaternion::Euler(change * turned) * startRotation);
        return;
    }
    if (mode == RotateMode::LocalAxisAdd) {
        t.SetRotation(startRotation * Quaternion::Euler(change * turned));
        return;
    }
    const Quaternion rotation = Quaternion::Euler(start + change * turned);
    if (local) {
        t.SetLocalRotation(rotation);
    } else {
        t.SetRotation(rotation);
    }
}

}  // namespace engine
