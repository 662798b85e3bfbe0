/*
 * Keeps at most one thief at a time coming to the map's desks through its own checks. Update waits
 * for the delay, the earnings and a desk worth robbing, then SpawnThief takes a thief from the
 * pool, sends it to the desk and listens for its OnDisapear. That event leads to OnThiefDisappear,
 * which clears the staying flag and restarts the delay, so the cycle can begin again.
 */
#include "bots/ThievesController.h"

#include <limits>

#include "bots/ThiefBot.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/MartManager.h"
#include "foundation/ListExtension.h"
#include "foundation/PoolObjects.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "stations/CashierDesk.h"

using NimloExtension::Common::ServiceLocator;

void ThievesController::Update() {
    MartManager* mart = ServiceLocator::Instance()->GetService<MartManager>(false);
    CashierDesk* desk = mart ? mart->GetRichestCashierDesk() : nullptr;
    if (isThiefStaying) {
        return;
    }
    // The delay must be strictly exceeded: with a last disappearance at 100 s and a delay of 60 s,
    // 160 s is still too early and the first frame after it qualifies.
    if (engine::Time::GameTime() > lastTimeThiefDisappear + timeDelaySpawn && desk &&
        HasEarnedEnough()) {
        SpawnThief(desk);
    }
}

void ThievesController::OnDestroy() {
    // A thief still in the mart may outlive this controller, and its event would otherwise call
    // into a destroyed object.
    if (ThiefBot* thief = currentThief.Get()) {
        thief->OnDisapear.RemoveListener(this);
    }
    Service::OnDestroy();
}

bool ThievesController::HasEarnedEnough() const {
    const DataManager* data = DataManager::Ins();
    const GameManager* game = GameManager::Ins();
    // Reaching the threshold exactly is enough: 500 coins earned satisfy a threshold of 500.
    // Without either manager the answer is false, so no thief comes.
    return data && game && data->GetCoinEarnedInMap(game->CurrentMapIndex()) >= coinUsedToAppear;
}

void ThievesController::SpawnThief(CashierDesk* desk) {
    if (!desk) {
        return;
    }
    auto* pool = NimloExtension::Common::PoolObjects::Ins();
    engine::Transform* start = NearestPos(*desk);
    if (!pool || !thiefPrefab || !start) {
        // Without a template or a point to come from no thief can ever come: say so once and
        // leave the mart in peace.
        if (!missingTemplateLogged) {
            missingTemplateLogged = true;
            engine::Debug::LogError("ThievesController '" + GetGameObject().Path() +
                                    "': no thief can come (thiefPrefab, positions or the object "
                                    "pool is missing)");
        }
        return;
    }
    ThiefBot* thief = pool->SpawnObject<ThiefBot>(thiefPrefab.Get(), start);
    // When the pool yields nothing, isThiefStaying is still false, so Update tries again on a
    // later frame.
    if (!thief) {
        return;
    }
    isThiefStaying = true;
    engine::Debug::Log("Spawn thef");  // sic: the game's log line
    currentThief = thief;
    thief->SetStealDesk(desk);
    thief->OnDisapear.AddListener(this, [this] { OnThiefDisappear(); });
}

engine::Transform* ThievesController::GetEscapePosition() const {
    return NimloExtension::ListExtension::RandomElement(positions).Get();
}

engine::Transform* ThievesController::NearestPos(const CashierDesk& desk) const {
    const engine::Transform* slot = desk.ThiefSlot();
    // A desk without a thief slot is measured from its own position.
    const engine::Vector3 target = slot ? slot->Position() : desk.GetTransform().Position();
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Transform>& position : positions) {
        if (!position) {
            continue;
        }
        // Squared distances order the points just as real ones do and need no square root: offsets
        // (3, 0, 4) and (0, 0, 6) give 25 and 36, so the first is nearer.
        const float distance = (position->Position() - target).SqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = position.Get();
        }
    }
    return nearest;
}

// The thief goes back to the pool, which outlives this map: it must not keep a listener of a
// spawner that the next map load destroys.
void ThievesController::OnThiefDisappear() {
    isThiefStaying = false;
    // The delay counts from the disappearance, not from the spawn, so a long chase does not
    // shorten the pause that follows.
    lastTimeThiefDisappear = engine::Time::GameTime();
    if (ThiefBot* thief = currentThief.Get()) {
        thief->OnDisapear.RemoveListener(this);
    }
    currentThief.Reset();
}

ThiefBot* ThievesController::CurrentThief() const {
    return currentThief.Get();
}

ThievesController* ThievesController::Current() {
    return ServiceLocator::Instance()->GetService<ThievesController>(false);
}
