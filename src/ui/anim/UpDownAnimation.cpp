#include "ui/anim/UpDownAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/RandomGenerator.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

// The draws come from a generator of the bob's own, seeded from its instance id, so that a
// decoration never shifts the game's draws and still bobs the same every run.
void UpDownAnimation::Start() {
    engine::RandomGenerator draws(InstanceId());
    if (randomDistance) {
        distance = draws.Range(distantRandom1, distantRandom2);
    }
    if (randomTime) {
        timeDo = draws.Range(timeRandom1, timerandom2);
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 start = transform.LocalPosition();
    const engine::Vector3 rise(0.0f, distance, 0.0f);
    transform.SetLocalPosition(start + rise);
    bob = engine::Tweens::Sequence()
              .Append(engine::DOLocalMove(transform, start - rise, timeDo)
                          .SetEase(engine::Ease::InOutSine))
              .Append(engine::DOLocalMove(transform, start + rise, timeDo)
                          .SetEase(engine::Ease::InOutSine));
    bob.SetLoops(-1).SetUpdate(true).SetId(InstanceId()).SetTarget(&transform);
}
