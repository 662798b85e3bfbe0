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
// (unscaled): effect off, and the camera blends back to the player. Upgraders answering the
// same purchase share one camera visit; a later purchase takes the camera over, so it returns
// once, after the last show.
void Upgrader::OnUpgrade(UpgradeData* data) {
    if (!data || !upgradeData || data->ID() != upgradeData->ID()) {
        return;
    }
    SetUpgradeLevel(data->Level());
    ShowEffect(true);
    auto* cameras =
        NimloExtension::Common::ServiceLocator::Instance()->GetService<CameraController>(false);
    const float showTime = (cameras ? cameras->TimeChangeCamera() : 0.0f) + SHOW_HOLD_TIME;
    const engine::Ref<Upgrader> self(this);
    engine::Tweens::DelayedCall(showTime, [self] {
        if (self) {
            self->ShowEffect(false);
        }
    });
    if (cameras) {
        // The return runs while the controller lives, so its world does too; it does not
        // need this upgrader, whose object may be gone by then.
        engine::World* world = &GetWorld();
        cameras->Focus(upgradeCFT.Get(), SHOW_HOLD_TIME, [world] { RefocusPlayer(*world); });
    }
}

void Upgrader::RefocusPlayer(engine::World& world) {
    // One player per map scene.
    const auto players = world.FindObjectsOfType<Player>();
    if (!players.empty()) {
        players.front()->RefocusCamera();
    }
}

void Upgrader::ShowEffect(bool visible) {
    if (effect) {
        effect->SetActive(visible);
    }
}
