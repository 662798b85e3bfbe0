#pragma once

#include "platform/core/Ref.h"
#include "progression/BuyZone.h"
#include "progression/LockedFeature.h"

// A buy zone whose purchase reveals one hidden scene object: a station, a staff bot, an area.
class UnlockFeatureZone : public BuyZone {
public:
    ::LockedFeature* GetLockedFeature() const { return lockedFeature.Get(); }

    // The feature is hidden before the zone loads: a zone still to be paid must not show it,
    // however the scene left it; only a load as bought shows it again.
    void Start() override;

    // The purchase, then the feature pops up.
    void FirstBuy() override;
    // Loaded as bought: the zone hides and the feature shows at once.
    void Buy() override;
    // Loaded as locked: the feature stays hidden with its zone.
    void Lock() override;

    template <class R>
    static void Reflect(R& r) {
        BuyZone::Reflect(r);
        r.Field("lockedFeature", &UnlockFeatureZone::lockedFeature);
    }

private:
    engine::Ref<::LockedFeature> lockedFeature;
};
