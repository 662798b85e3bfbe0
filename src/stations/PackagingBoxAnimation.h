#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
}

// The packaging box's model: the animator triggers that open and close it, and the lid that
// swings shut with them (the primitive models have no clips of their own to show it).
class PackagingBoxAnimation : public engine::Behaviour {
public:
    // Animator trigger names, letter for letter: the box model's states listen for these.
    static constexpr const char* START_PRODUCTION = "StartProduction";
    static constexpr const char* STOP_PRODUCTION = "StopProduction";
    // Seconds the lid takes to swing; shorter than the box's wait after closing, so the lid
    // is down before the box flies.
    static constexpr float LID_SWING_SECONDS = 0.3f;

    // Finds the animator on the same object and hashes the trigger names.
    void Awake() override;

    void Open();
    void Close();
    // Back to the open box a freshly spawned one shows: triggers cleared, lid up at once.
    void ResetOpen();

    bool IsClosed() const { return closed; }
    int OpenHash() const { return openHash; }
    int CloseHash() const { return closeHash; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("lid", &PackagingBoxAnimation::lid);
        r.Field("lidOpenRotation", &PackagingBoxAnimation::lidOpenRotation);
        r.Field("lidClosedRotation", &PackagingBoxAnimation::lidClosedRotation);
    }

private:
    void SwingLid(engine::Vector3 localEuler);

    // Optional hinge of the lid model; its local rotation is swung between the two poses.
    engine::Ref<engine::Transform> lid;
    engine::Vector3 lidOpenRotation{-110.0f, 0.0f, 0.0f};
    engine::Vector3 lidClosedRotation{0.0f, 0.0f, 0.0f};

    engine::Animator* animator = nullptr;
    int openHash = 0;
    int closeHash = 0;
    bool closed = false;
    engine::Tween lidTween;
};
