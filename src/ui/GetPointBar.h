#pragma once

#include <functional>
#include <memory>

#include "foundation/RecylableObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"

namespace NimloExtension::UI {

// A point-gain effect: icons burst out of a point and fly one after the other into the bar's
// icon, which bounces as each arrives.
class GetPointBar : public engine::Behaviour {
public:
    // `stepFinish` runs as each icon arrives, `finish` once all have (a frame later at the
    // earliest, also for 0 icons). Either may be empty.
    void PlayGetPointEffect(engine::Vector3 pos, int quantities, std::function<void()> stepFinish,
                            std::function<void()> finish);
    // The icon grows to 1.3 and settles back to 1 (0.3 s, unscaled), from 1 again when it
    // was still bouncing.
    void BounceIcon();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("icon", &GetPointBar::icon);
        r.Field("iconPrefab", &GetPointBar::iconPrefab);
        r.Field("jumpPower", &GetPointBar::jumpPower);
        r.Field("jumpRange", &GetPointBar::jumpRange);
    }

private:
    engine::Routine GetPointEffect(engine::Vector3 pos, int quantities,
                                   std::function<void()> stepFinish, std::function<void()> finish);
    void FlyIcon(Common::RecylableObject& item, engine::Vector3 pos, int index,
                 std::function<void()> stepFinish, std::shared_ptr<int> numWait);

    engine::Ref<engine::Transform> icon;
    engine::Ref<Common::RecylableObject> iconPrefab;
    float jumpPower = 50.0f;
    float jumpRange = 100.0f;
    engine::Sequence iconSeq;
};

}  // namespace NimloExtension::UI
