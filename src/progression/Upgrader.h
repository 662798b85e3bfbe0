#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class UpgradeData;

namespace engine {
class World;
}

// Binds one upgrade record to one object of the mart and applies the record's level to it:
// on its first frame, and again whenever that upgrade is bought, with a short show (the effect
// lights up and the camera visits the upgraded object, then returns to the player). Several
// upgraders may share a record, one per object; each applies the level and lights its effect,
// and one purchase makes one camera visit.
class Upgrader : public engine::Behaviour {
public:
    // Seconds the camera stays on the upgraded object once the blend has arrived.
    static constexpr float SHOW_HOLD_TIME = 0.5f;

    void Start() override;
    void OnDestroy() override;

    // Applies a level to this upgrader's own target.
    virtual void SetUpgradeLevel(int level) = 0;
    void OnUpgrade(UpgradeData* data);

    UpgradeData* Data() const { return upgradeData; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("upgradeData", &Upgrader::upgradeData);
        r.Field("effect", &Upgrader::effect);
        r.Field("upgradeCFT", &Upgrader::upgradeCFT);
    }

private:
    void ShowEffect(bool visible);
    static void RefocusPlayer(engine::World& world);

    UpgradeData* upgradeData = nullptr;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Transform> upgradeCFT;  // what the camera follows during the show
};
