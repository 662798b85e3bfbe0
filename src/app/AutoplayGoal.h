#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

class UpgradeData;

// One errand of the scripted player: a trigger to stand in and what has to be true before it
// walks on. The player walks into the middle of the trigger, lets go of the stick there and
// waits until `done` holds or `seconds` of game time have passed since the errand began.
// An upgrade errand has no trigger: the player stands while the upgrade screen is worked; nor
// has an income errand, worked on the mart income screen. A
// chase has none either: the player runs at a moving object until `done` holds.
struct AutoplayGoal {
    enum class Kind {
        Chase,
        Travel,
        HandOver,
        Deliver,
        Serve,
        Collect,
        Income,
        Buy,
        Upgrade,
        Restock,
        Wait
    };

    Kind kind = Kind::Wait;
    engine::Ref<engine::BoxCollider> place;
    std::function<bool()> done;
    // Game seconds before the errand is given up and the next one chosen [Limit: > 0].
    double seconds = 1.0;
    // For a chase: what the player runs at.
    engine::Ref<engine::Transform> chased = nullptr;
    // For an upgrade: the record whose next level is bought, its tab, and whether that level
    // is paid by watching an ad.
    UpgradeData* upgrade = nullptr;
    int tab = 0;
    bool byAd = false;
    // For an income: the mart whose reward is collected.
    int map = 0;
};
