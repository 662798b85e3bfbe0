/*
 * Shakes a position by visiting a list of offsets drawn in advance. The constructor fixes segment
 * ends and offsets, one of each per segment; CaptureStart reads the home position; ApplyAt finds
 * the segment for the elapsed time and writes home plus the blended offset. The transform
 * constructor only supplies a getter and setter for the local position.
 */
#include "platform/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LiveTarget.h"

namespace engine {

ShakeTweener::ShakeTweener(TweenManager& manager, Ref<Transform> transform, double duration,
                           ShakeSettings settings, RandomGenerator& random)
    : ShakeTweener(
          manager, [transform] { return LiveTarget(transform).LocalPosition(); },
          [transform](Vector3 position) { LiveTarget(transform).SetLocalPosition(position); },
          duration, settings, random) {}

ShakeTweener::ShakeTweener(TweenManager& manager, std::function<Vector3()> read,
                           std::function<void(Vector3)> write, double duration,
                           ShakeSettings settings, RandomGenerator& random)
    : Tweener(manager, duration), read(std::move(read)), write(std::move(write)) {
    // A vibrato of 10 over 0.5 seconds gives 5 segments. Two is the least: one out and one home.
    const int count = std::max(2, static_cast<int>(std::floor(settings.vibrato * duration)));
    std::vector<double> lengths;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        // With 4 segments the weights are 0.25, 0.5, 0.75 and 1, so a shake of 1 second has
        // segments of 0.1, 0.2, 0.3 and 0.4.
        lengths.push_back(settings.fadeOut ? double(i + 1) / count : 1.0);
        total += lengths.back();
    }
    double end = 0;
    for (int i = 0; i < count; ++i) {
        end += duration * lengths[static_cast<std::size_t>(i)] / total;
        // The last end is set outright so that rounding in the sum cannot move it off the
        // duration.
        segmentEnds.push_back(i == count - 1 ? duration : end);
    }

    float magnitude = settings.strength;
    const float decay = settings.strength / static_cast<float>(count);
    // The order and number of draws decide what a seed produces, so reordering them changes
    // existing shakes.
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            angle = angle - 180.0f + random.Range(-settings.randomness, settings.randomness);
        }
        // Turned in the XY plane, then swung about the vertical for the third dimension.
        const float radians = angle * Mathf::Deg2Rad;
        const Vector3 inPlane(magnitude * std::cos(radians), magnitude * std::sin(radians), 0.0f);
        if (settings.planar) {
            offsets.push_back(inPlane);
        } else {
            const Quaternion swing = Quaternion::AngleAxis(
                random.Range(-settings.randomness, settings.randomness), Vector3::Up());
            offsets.push_back(swing * inPlane);
        }
        // With strength 1 and 4 segments the offsets measure 1, 0.75 and 0.5; the fourth is home.
        if (settings.fadeOut) {
            magnitude -= decay;
        }
    }
    offsets.push_back(Vector3::Zero());
}

void ShakeTweener::CaptureStart() {
    start = read();
}

void ShakeTweener::ApplyAt(double elapsed) {
    // A time exactly on a boundary belongs to the segment ending there; the clamp keeps times past
    // the last end in the last segment.
    const auto found = std::lower_bound(segmentEnds.begin(), segmentEnds.end(), elapsed);
    const std::size_t i =
        std::min(static_cast<std::size_t>(found - segmentEnds.begin()), segmentEnds.size() - 1);
    const double segmentStart = i == 0 ? 0.0 : segmentEnds[i - 1];
    const double length = segmentEnds[i] - segmentStart;
    const float along = length > 0 ? static_cast<float>((elapsed - segmentStart) / length) : 1.0f;
    const float eased = Easing::Evaluate(ease, along);
    if (i == offsets.size() - 1 && eased == 1.0f) {
        write(start);  // exactly home
        return;
    }
    const Vector3 from = i == 0 ? Vector3::Zero() : offsets[i - 1];
    write(start + Vector3::LerpUnclamped(from, offsets[i], eased));
}

}  // namespace engine
