/*
 * Keeps one optional scene object in step with a buy zone: each override pairs the base class step
 * with the matching call on the feature, and a zone with no feature set behaves as a plain
 * BuyZone.
 */
#include "progression/UnlockFeatureZone.h"

#include "progression/LockedFeature.h"

void UnlockFeatureZone::Start() {
    if (::LockedFeature* feature = lockedFeature.Get()) {
        feature->Lock();
    }
    BuyZone::Start();
}

void UnlockFeatureZone::FirstBuy() {
    BuyZone::FirstBuy();
    if (::LockedFeature* feature = lockedFeature.Get()) {
        feature->FirstUnlock();
    }
}

void UnlockFeatureZone::Buy() {
    BuyZone::Buy();
    if (::LockedFeature* feature = lockedFeature.Get()) {
        feature->Unlock();
    }
}

void UnlockFeatureZone::Lock() {
    BuyZone::Lock();
    if (::LockedFeature* feature = lockedFeature.Get()) {
        feature->Lock();
    }
}
