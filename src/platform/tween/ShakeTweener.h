#pragma once

#include <functional>
#include <vector>

#include "platform/core/RandomGenerator.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tweener.h"

namespace engine {

struct ShakeSettings {
    float strength = 1.0f;  // largest offset, in units
    int vibrato = 10;       // segments per second
    float randomness = 90;  // degrees each turn may stray from a full reversal [0, 180]
    bool fadeOut = true;    // offsets shrink and segments lengthen towards the end
    bool planar = false;    // offsets stay in the XY plane (widgets on a screen)
};

// Shakes a position (a transform's local position, or any Vector3 reached through a getter
// and setter) through n = max(2, floor(vibrato * duration)) straight
// segments, each turning about 180 degrees (plus or minus randomness) from the last, the last
// one back to the start exactly. With fadeOut every segment is strength / n shorter than the
// one before and segment durations grow linearly. The offsets are drawn from the world's
// generator when the tween is made, so a seed repeats the shake; the ease acts per segment.
class ShakeTweener final : public Tweener {
public:
    ShakeTweener(TweenManager& manager, Ref<Transform> transform, double duration,
                 ShakeSettings settings, RandomGenerator& random);
    // The getter and setter may throw when the object behind them is gone (safe mode).
    ShakeTweener(TweenManager& manager, std::function<Vector3()> read,
                 std::function<void(Vector3)> write, double duration, ShakeSettings settings,
                 RandomGenerator& random);

private:
    void CaptureStart() override;
    void ApplyAt(double elapsed) override;

    std::function<Vector3()> read;
    std::function<void(Vector3)> write;
    std::vector<Vector3> offsets;     // where each segment ends, from the start position
    std::vector<double> segmentEnds;  // seconds into the shake; the last is the duration
    Vector3 start;
};

}  // namespace engine
