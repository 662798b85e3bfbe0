/*
 * Builds one tween sequence for the x scale and one for the y scale, and runs them side by side.
 * OnEnable leads to PlayAnim, which first clears the old run through StopAnim and then has
 * BuildAxis make each sequence from the same fields with opposite signs. Both have the same step
 * times, so they stay in step, and IsPlaying needs to ask just one of them.
 */
#include "ui/anim/BouncingAnim.h"

#include <algorithm>

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int MAX_BOUNCES = 64;  // a content typo must not build a sequence without end

}  // namespace

void BouncingAnim::OnEnable() {
    // `started` is set here and not in PlayAnim, so a direct PlayAnim call does not use up the
    // automatic start.
    if (started || !autoPlay) {
        return;
    }
    started = true;
    PlayAnim();
}

void BouncingAnim::PlayAnim() {
    // Comes before the softScale check, so a refused play still ends the old run and leaves the
    // widget at `originalScale`.
    StopAnim();
    if (softScale <= 0.0f) {
        engine::Debug::LogError("BouncingAnim on '" + GetGameObject().Path() + "': softScale " +
                                std::to_string(softScale) +
                                " must be above 0 (it divides each bounce), so it does not bounce");
        return;
    }
    xSteps = BuildAxis(0, 1.0f);
    ySteps = BuildAxis(1, -1.0f);
    for (engine::Sequence* steps : {&xSteps, &ySteps}) {
        steps->SetId(InstanceId());
        if (Loop) {
            steps->SetLoops(-1).SetUpdate(true);
        }
    }
}

void BouncingAnim::StopAnim() {
    xSteps.Kill();
    ySteps.Kill();
    GetTransform().SetLocalScale(engine::Vector3(originalScale, originalScale, originalScale));
}

void BouncingAnim::AutoSetUp() {
    const BouncingAnim defaults;
    autoPlay = defaults.autoPlay;
    Loop = defaults.Loop;
    originalScale = defaults.originalScale;
    startBouncPower = defaults.startBouncPower;
    firstBouncTime = defaults.firstBouncTime;
    numberOfBounc = defaults.numberOfBounc;
    softScale = defaults.softScale;
    delayTimePerLoop = defaults.delayTimePerLoop;
    started = false;
    // Must follow the resets above: it writes `originalScale`, which by now is the default.
    StopAnim();
}

// One axis's steps: the scale moves by `sign` × the power, which flips and softens per bounce.
engine::Sequence BouncingAnim::BuildAxis(int axis, float sign) {
    engine::Transform& transform = GetTransform();
    auto stepTo = [&transform, axis](float end, float seconds) {
        return engine::Tweens::To<float>(
                   [&transform, axis] { return transform.LocalScale()[axis]; },
                   [&transform, axis](float value) {
                       // Reads the whole scale and changes one component, so the x and y sequences
                       // do not overwrite each other's axis.
                       engine::Vector3 scale = transform.LocalScale();
                       scale[axis] = value;
                       transform.SetLocalScale(scale);
                   },
                   end, seconds)
            .SetTarget(&transform);
    };
    engine::Sequence steps = engine::Tweens::Sequence();
    float power = startBouncPower;
    float seconds = firstBouncTime;
    // A count of zero or less gives no bounces, just the rest interval.
    const int bounces = std::clamp(numberOfBounc, 0, MAX_BOUNCES);
    for (int bounce = 1; bounce <= bounces; ++bounce) {
        steps.Append(stepTo(originalScale + sign * power, seconds));
        // Shortened before the closing step is added, so the return to rest is quicker than the
        // last bounce. A softScale between 0 and 1 would make each bounce longer and stronger
        // instead.
        seconds /= softScale;
        if (bounce == bounces) {
            steps.Append(stepTo(originalScale, seconds));
        }
        power = -power / softScale;
    }
    steps.AppendInterval(delayTimePerLoop);
    return steps;
}
