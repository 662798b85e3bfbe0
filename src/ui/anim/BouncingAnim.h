#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Sequence.h"

// A squash-and-stretch wobble: x and y swing against each other, each bounce weaker and
// shorter by `softScale`, then the widget rests. With the defaults, x goes to 1.5, 0.667,
// 1.222, 0.852, then 1 (y mirrors it about 1) in 0.2, 0.133, 0.089, 0.059 and 0.040 s, then
// rests 2 s. Looping runs for ever on unscaled time; a single play runs on game time.
class BouncingAnim : public engine::Behaviour {
public:
    // Starts the first time the widget is enabled; re-enabling does not start it again.
    void OnEnable() override;

    void PlayAnim();
    void StopAnim();
    // Back to the defaults, and the next enable starts again.
    void AutoSetUp();
    bool IsPlaying() const { return xSteps.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("autoPlay", &BouncingAnim::autoPlay);
        r.Field("Loop", &BouncingAnim::Loop);
        r.Field("originalScale", &BouncingAnim::originalScale);
        r.Field("startBouncPower", &BouncingAnim::startBouncPower);
        r.Field("firstBouncTime", &BouncingAnim::firstBouncTime);
        r.Field("numberOfBounc", &BouncingAnim::numberOfBounc);
        r.Field("softScale", &BouncingAnim::softScale);
        r.Field("delayTimePerLoop", &BouncingAnim::delayTimePerLoop);
    }

private:
    engine::Sequence BuildAxis(int axis, float sign);

    // "Bounc" is the kit's spelling; content names these fields so.
    bool autoPlay = true;
    bool Loop = true;
    float originalScale = 1.0f;
    float startBouncPower = 0.5f;
    float firstBouncTime = 0.2f;  // seconds
    int numberOfBounc = 4;
    float softScale = 1.5f;  // each bounce's power and time are divided by it
    float delayTimePerLoop = 2.0f;

    bool started = false;
    engine::Sequence xSteps;
    engine::Sequence ySteps;
};
