#include "progression/Upgrader.h"

#include "data/UpgradeData.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "player/CameraController.h"
#include "player/Player.h"

void Upgrader::Start() {
    if (upgradeData) {
        upgradeData->SetIsUnlocked(true);
    }
    ShowEffect(false);
    SetUpgradeLevel(upgradeData ? upgradeData->Level() : 0);
    UpgradeData::OnUpgrade.AddListener(this, [this](UpgradeData* data) { OnUpgrade(data); });
}

void Upgrader::OnDestroy() {
    UpgradeData::OnUpgrade.RemoveListener(this);
}

// t = 0: level applied, effect on, the camera blends to upgradeCFT; t = blend + 0.5 s
// (unscaled): effect off, the camera blends back to the player.
void Upgrader::OnUpgrade(UpgradeData* data) {
    if (!data || !upgradeData || data->ID() != upgradeData->ID()) {
        return;
    }
    SetUpgradeLevel(data->Level());
    ShowEffect(true);
    auto* cameras =
        NimloExtension::Common::ServiceLocator::Instance()->GetService<CameraController>(true);
    cameras->SetCameraFollow(upgradeCFT.Get(), true);
    const engine::Ref<Upgrader> self(this);
    // Each purchase ends its own show, so two quick purchases both hand the camera back.
    engine::Tweens::DelayedCall(cameras->TimeChangeCamera() + SHOW_HOLD_TIME, [self] {
        if (self) {
            self->EndShow();
        }
    });
}

void Upgrader::EndShow() {
    ShowEffect(false);
    // One player per map scene.
    const auto players = GetWorld().FindObjectsOfType<Player>();
    if (!players.empty()) {
        players.front()->RefocusCamera();
    }
}

void Upgrader::ShowEffect(bool visible) {
    if (effect) {
        effect->SetActive(visible);
    }
}
