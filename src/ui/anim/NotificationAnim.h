#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTypes.h"

// A badge that calls for attention: it rises by `MoveDistance` while unsquashing from
// `OriginalScale` to `TargetScale`, then sinks back while squashing again, each half in
// `TimeMove`, for ever on unscaled time.
class NotificationAnim : public engine::Behaviour {
public:
    void Awake() override;

    void PlayEffect();
    // Leaves the badge at rest: `TargetScale`, at its start position.
    void StopEffect();
    bool IsPlaying() const { return effect.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("autoPlay", &NotificationAnim::autoPlay);
        r.Field("MoveDistance", &NotificationAnim::MoveDistance);
        r.Field("TimeMove", &NotificationAnim::TimeMove);
        r.Field("OriginalScale", &NotificationAnim::OriginalScale);
        r.Field("TargetScale", &NotificationAnim::TargetScale);
        r.Field("MoveEase", &NotificationAnim::MoveEase);
        r.Field("ScaleEase", &NotificationAnim::ScaleEase);
    }

private:
    bool autoPlay = false;
    float MoveDistance = 10.0f;  // local units
    float TimeMove = 0.5f;       // seconds of each half
    engine::Vector3 OriginalScale{2.0f, 0.5f, 1.0f};
    engine::Vector3 TargetScale{1.0f, 1.0f, 1.0f};
    engine::Ease MoveEase = engine::Ease::OutBack;
    engine::Ease ScaleEase = engine::Ease::OutQuad;

    engine::Vector3 startPosition;
    engine::Sequence effect;
};
