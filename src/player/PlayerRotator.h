#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// A two-axis rotator: a yaw transform and a pitch transform eased toward target angles fed from
// outside. Nothing in the game feeds it yet, so the targets stay at zero.
class PlayerRotator : public engine::Behaviour {
public:
    void Update() override;

    // Dragging up tilts down (x falls), within [minXAngle, maxXAngle]; yaw is unbounded.
    void OnChangeRotationInput(engine::Vector2 deltaPosition);
    void ResetAngle() { targetAngle = engine::Vector3::Zero(); }

    engine::Vector3 TargetAngle() const { return targetAngle; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("horizontalRotator", &PlayerRotator::horizontalRotator);
        r.Field("verticalRotator", &PlayerRotator::verticalRotator);
        r.Field("rotationSpeed", &PlayerRotator::rotationSpeed);
        r.Field("changeSpeed", &PlayerRotator::changeSpeed);
        r.Field("thresold", &PlayerRotator::thresold);
        r.Field("minXAngle", &PlayerRotator::minXAngle);
        r.Field("maxXAngle", &PlayerRotator::maxXAngle);
    }

private:
    engine::Ref<engine::Transform> horizontalRotator;
    engine::Ref<engine::Transform> verticalRotator;
    float rotationSpeed = 0.0f;  // blend fraction per frame, scaled by the time scale
    float changeSpeed = 0.0f;    // degrees per unit of input
    float thresold = 0.0f;       // sic: degrees below which a rotator is left alone
    engine::Vector3 targetAngle = engine::Vector3::Zero();
    float minXAngle = -40.0f;
    float maxXAngle = 40.0f;
};
