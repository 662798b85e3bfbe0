#pragma once

#include "bots/NavMeshAgentController.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class PlayerSpeedUpgrader;

// Walks the player on the navigation mesh at the speed of its upgrade level and the speed
// boost, and turns the visible body smoothly toward the direction of travel.
class PlayerMover : public NavMeshAgentController {
public:
    // The fixed yaw, in degrees, that lines the stick up with the camera's view of the mart.
    static constexpr float INPUT_YAW = -13.0f;
    // The speed boost is worth this many upgrade levels.
    static constexpr int BUFF_LEVELS = 5;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Moves for one frame. The direction keeps the stick's deflection as its length, so a
    // half-deflected stick walks at half speed.
    void OnChangeMovementInput(engine::Vector2 movementInput);
    void SetUpgradeLevel(int level);
    // The unboosted speed of a level.
    float GetSpeed(int upgradeLevel) const;
    // Freezes the body's turning where it points now.
    void StopRotation();
    void OnSpeedBuff();
    void OnSpeedDebuff();

    float MovementSpeed() const { return movementSpeed; }
    bool OnBuffed() const { return onBuffed; }
    engine::Quaternion TargetRotation() const { return targetRotation; }
    engine::Transform* MainBody() const { return mainBody.Get(); }

    template <class R>
    static void Reflect(R& r) {
        NavMeshAgentController::Reflect(r);
        r.Field("mainBody", &PlayerMover::mainBody);
        r.Field("baseMovementSpeed", &PlayerMover::baseMovementSpeed);
        r.Field("speedIncrease", &PlayerMover::speedIncrease);
        r.Field("rotationSpeed", &PlayerMover::rotationSpeed);
        r.Field("upgradePlayerData", &PlayerMover::upgradePlayerData);
    }

private:
    // The level of the upgrader's record, else the level last applied.
    int CurrentLevel() const;

    engine::Ref<engine::Transform> mainBody;
    float baseMovementSpeed = 10.0f;
    float speedIncrease = 0.25f;
    float rotationSpeed = 0.0f;  // blend fraction per second of physics time
    engine::Quaternion targetRotation = engine::Quaternion::Identity();
    engine::Ref<PlayerSpeedUpgrader> upgradePlayerData;
    // 0 until the player-speed upgrader's first frame applies the saved level.
    float movementSpeed = 0.0f;
    bool onBuffed = false;
    int appliedLevel = 0;
};

// Completes the upgrader type for the reflected `upgradePlayerData` field; the two headers
// refer to each other.
#include "progression/PlayerSpeedUpgrader.h"
