#pragma once

#include <string>

#include "foundation/PooledRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "ui/UIProgress.h"

class Car;
class Player;

// The way to another mart. Its presence unlocks the target map; while the player stands in
// its zone a ring fills, and when it is full the player vanishes, the car drives off and the
// other mart is loaded. Stepping out before the ring is full cancels the trip, and stepping
// in again starts the ring from empty.
class MapCar final : public engine::Behaviour,
                     public IPlayerEnterTrigger,
                     public IPlayerExitTrigger {
public:
    static constexpr float DEFAULT_TIME_WAIT = 1.5f;

    enum class State { Idle, Filling, Leaving };
    // "idle", "filling", "leaving".
    static const char* StateName(State state);

    void Start() override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;
    // t = 0 ring gone, player vanishes, car backs up and drives off; t = drive time: the
    // target map starts loading.
    void GoToNextMap();

    // "To Mart {mapIndex + 1}": players count marts from 1.
    static std::string SignText(int mapIndex);

    int MapIndex() const { return mapIndex; }
    State CurrentState() const { return state; }
    UIProgress* CurrentPopup() const { return currentPopup.Get(); }
    // How full the ring is, 0 to 1; 0 without one.
    float Fill() const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("mapIndex", &MapCar::mapIndex).AtLeast(0);
        r.Field("timeWait", &MapCar::timeWait).AtLeast(0.0f);
        r.Field("popupFollowPosition", &MapCar::popupFollowPosition);
        r.Field("popupPrefab", &MapCar::popupPrefab);
        r.Field("car", &MapCar::car).Required();
    }

private:
    void SpawnPopup();

    int mapIndex = 0;
    float timeWait = DEFAULT_TIME_WAIT;  // seconds in the zone [Limit: >= 0]
    engine::Ref<engine::Transform> popupFollowPosition;
    engine::Ref<UIProgress> popupPrefab;  // a prefab asset, copied by the pool
    engine::Ref<Car> car;

    NimloExtension::Common::PooledRef<UIProgress> currentPopup;
    engine::Ref<Player> stayingPlayer;
    State state = State::Idle;
};
