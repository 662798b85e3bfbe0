#pragma once

#include <memory>

#include "foundation/RecylableObject.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Vector2.h"
#include "platform/tween/Sequence.h"

namespace NimloExtension::UI {

// A pooled icon that pops: from where it was spawned it jumps once, `forceJump` high, to a
// point up to `range` away in x and y (anchored units) in `timeJump`, fades out in `timeFade`
// and goes back to its pool. Unscaled time.
//
// The spawn call places the icon after OnSpawn, so the jump reads its start when its first
// frame of tweens runs, not in OnSpawn. Its landing points come from a generator of its own,
// seeded from its instance id: the same every run, and a pop never shifts the game's draws.
class JumpIcon : public Common::RecylableObject {
public:
    void OnSpawn() override;
    void Recyle() override;

    template <class R>
    static void Reflect(R& r) {
        RecylableObject::Reflect(r);
        r.Field("range", &JumpIcon::range);
        r.Field("forceJump", &JumpIcon::forceJump);
        r.Field("timeJump", &JumpIcon::timeJump);
        r.Field("timeFade", &JumpIcon::timeFade);
    }

private:
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 position);
    void SetAlpha(float alpha);
    float Alpha() const;
    void PlaceOnArc(float progress);

    float range = 50.0f;
    float forceJump = 25.0f;
    float timeJump = 0.3f;  // seconds
    float timeFade = 0.5f;

    std::unique_ptr<engine::RandomGenerator> scatter;
    engine::Vector2 jumpStart;
    engine::Vector2 jumpEnd;
    engine::Sequence pop;
};

}  // namespace NimloExtension::UI
