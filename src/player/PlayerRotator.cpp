#include "player/PlayerRotator.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"

using engine::Quaternion;
using engine::Vector3;

void PlayerRotator::Update() {
    if (!horizontalRotator || !verticalRotator) {
        return;
    }
    const float fraction = rotationSpeed * engine::Time::TimeScale();
    // The pitch is compared in world space but blended in local space; a pitch still settling
    // holds the yaw back for the frame, as the body has always turned.
    const Quaternion pitch = Quaternion::AngleAxis(targetAngle.x, Vector3::Right());
    if (Quaternion::Angle(pitch, verticalRotator->Rotation()) < thresold) {
        return;
    }
    verticalRotator->SetLocalRotation(
        Quaternion::LerpUnclamped(verticalRotator->LocalRotation(), pitch, fraction));
    const Quaternion yaw = Quaternion::AngleAxis(targetAngle.y, Vector3::Up());
    if (Quaternion::Angle(yaw, horizontalRotator->Rotation()) < thresold) {
        return;
    }
    horizontalRotator->SetRotation(
        Quaternion::LerpUnclamped(horizontalRotator->Rotation(), yaw, fraction));
}

void PlayerRotator::OnChangeRotationInput(engine::Vector2 deltaPosition) {
    targetAngle.x =
        engine::Mathf::Clamp(targetAngle.x - deltaPosition.y * changeSpeed, minXAngle, maxXAngle);
    targetAngle.y += deltaPosition.x * changeSpeed;
}
