#pragma once

#include <vector>

#include "foundation/Service.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CashierDesk;
class ThiefBot;

// The map's spawner of thieves. Once this mart has earned coinUsedToAppear, a thief comes for
// the richest desk (one holding 25 bills or more) whenever no thief is in the mart and
// timeDelaySpawn seconds have passed since the last one vanished. Thieves start at the point
// of `positions` nearest the desk's thief slot and flee to a random one. Not saved.
class ThievesController : public NimloExtension::Common::Service {
public:
    // A fleeing thief starts to run (after the camera has shown it): the player takes out the net.
    static inline engine::Event<> OnThiefAppear;
    // A thief reached its exit point with the money: the player puts the net away.
    static inline engine::Event<> OnThiefEscape;

    void Update() override;
    void OnDestroy() override;

    void SpawnThief(CashierDesk* desk);
    // A random point of `positions` (the start point too); null without any.
    engine::Transform* GetEscapePosition() const;
    // The point of `positions` nearest the desk's thief slot, the first of equals; null
    // without any.
    engine::Transform* NearestPos(const CashierDesk& desk) const;
    void OnThiefDisappear();

    bool IsThiefStaying() const { return isThiefStaying; }
    float LastTimeThiefDisappear() const { return lastTimeThiefDisappear; }
    // The thief in the mart, or null.
    ThiefBot* CurrentThief() const;
    int CoinUsedToAppear() const { return coinUsedToAppear; }
    float TimeDelaySpawn() const { return timeDelaySpawn; }

    // The controller of the loaded map, or null outside one.
    static ThievesController* Current();

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("coinUsedToAppear", &ThievesController::coinUsedToAppear).AtLeast(0);
        r.Field("timeDelaySpawn", &ThievesController::timeDelaySpawn).AtLeast(0.0f);
        r.Field("thiefPrefab", &ThievesController::thiefPrefab);
        r.Field("positions", &ThievesController::positions);
    }

private:
    bool HasEarnedEnough() const;

    int coinUsedToAppear = 0;
    float timeDelaySpawn = 0.0f;        // game seconds
    engine::Ref<ThiefBot> thiefPrefab;  // a prefab asset, copied by the pool
    std::vector<engine::Ref<engine::Transform>> positions;

    bool isThiefStaying = false;
    // Game time; 0 at start, so the first thief of a map may come as soon as the rest holds.
    float lastTimeThiefDisappear = 0.0f;
    engine::Ref<ThiefBot> currentThief;
    bool missingTemplateLogged = false;
};
