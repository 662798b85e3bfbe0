/*
 * Turns stick input into movement and heading. Each input call moves the agent at once but only
 * records a target rotation, which the physics step then blends the body toward. Speed is
 * recomputed from the upgrade level and the boost flag whenever a level is applied or the boost
 * starts or ends.
 */
#include "player/PlayerMover.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/UpgradeData.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "progression/PlayerSpeedUpgrader.h"

using engine::Quaternion;
using engine::Vector3;

void PlayerMover::Start() {
    DataManager::OnActivePlayerSpeedBuff.AddListener(this, [this] { OnSpeedBuff(); });
    DataManager::OnDeactivePlayerSpeedBuff.AddListener(this, [this] { OnSpeedDebuff(); });
}

void PlayerMover::OnDestroy() {
    DataManager::OnActivePlayerSpeedBuff.RemoveListener(this);
    DataManager::OnDeactivePlayerSpeedBuff.RemoveListener(this);
}

void PlayerMover::FixedUpdate() {
    if (!mainBody) {
        return;
    }
    // Capped at 1, the full turn; a rotationSpeed of 10 with 0.02 s steps gives a blend of 0.2 per
    // step.
    const float fraction = engine::Mathf::Clamp01(rotationSpeed * engine::Time::FixedDeltaTime());
    mainBody->SetLocalRotation(Quaternion::Lerp(mainBody->Rotation(), targetRotation, fraction));
}

void PlayerMover::OnChangeMovementInput(engine::Vector2 movementInput) {
    const Vector3 direction = Quaternion::AngleAxis(INPUT_YAW, Vector3::Up()) *
                              Vector3(movementInput.x, 0.0f, movementInput.y);
    // A zero direction has no heading, so the last target stays.
    if (direction.SqrMagnitude() > 0.0f) {
        targetRotation = Quaternion::LookRotation(direction, Vector3::Up());
    }
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->Move(direction * (movementSpeed * engine::Time::DeltaTime()));
    }
}

void PlayerMover::SetUpgradeLevel(int level) {
    // The level is kept without the boost, so reapplying it never adds the boost twice. With the
    // default speeds, level 4 gives 11, or 12.25 boosted.
    appliedLevel = level;
    movementSpeed = GetSpeed(onBuffed ? level + BUFF_LEVELS : level);
}

float PlayerMover::GetSpeed(int upgradeLevel) const {
    return baseMovementSpeed + speedIncrease * static_cast<float>(upgradeLevel);
}

void PlayerMover::StopRotation() {
    if (mainBody) {
        targetRotation = mainBody->LocalRotation();
    }
}

void PlayerMover::OnSpeedBuff() {
    // Set first, since SetUpgradeLevel reads the flag.
    onBuffed = true;
    const int level = CurrentLevel();
    engine::Debug::Log("okspeed");
    engine::Debug::Log(std::to_string(level));
    SetUpgradeLevel(level);
}

void PlayerMover::OnSpeedDebuff() {
    onBuffed = false;
    engine::Debug::Log("Debuff");
    SetUpgradeLevel(CurrentLevel());
}

int PlayerMover::CurrentLevel() const {
    if (upgradePlayerData && upgradePlayerData->Data()) {
        return upgradePlayerData->Data()->Level();
    }
    return appliedLevel;
}
