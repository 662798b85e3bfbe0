#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/SavableObject.h"
#include "foundation/PooledRef.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "player/IPlayerStayTrigger.h"
#include "ui/UIMultiRequirement.h"
#include "vehicles/ProductRequirement.h"

class Car;
class Player;
class ProductsManager;
class StackCollector;
class TutorialFocus;

// A drive-up order spot. Once enough money was spent in the mart, a car pulls in with an order
// of several goods and waits a time that grows with the order; the player standing in the
// spot hands goods over from the carried stack, one per physics step. The car pays ten times
// the value of what it received, when its time runs out or when the order is collected on the
// phone screen (three times that after a rewarded ad), then drives off; the next comes
// delayComeInTime seconds later. The spot's timers and order are saved when the game quits.
//
// States: locked -> waiting (no car) -> arriving (driving in) -> present (parked, counting
// down) -> leaving (paid, driving out) -> waiting.
//
// The play screen's car button and the phone screen reach the spot through the shared event
// lists below, so a map has at most one car spot.
class CarCustomer : public SavableObject,
                    public IPlayerEnterTrigger,
                    public IPlayerStayTrigger,
                    public IPlayerExitTrigger {
public:
    static constexpr const char* REQUIREMENTS = "REQUIREMENTS";
    static constexpr const char* CAR_COME_IN_TIME_REMAINING = "CAR_COME_IN_TIME_REMAINING";
    static constexpr const char* CAR_STAYING_TIME_REMAINING = "CAR_STAYING_TIME_REMAINING";
    static constexpr const char* PHONE_ORDER_GUI = "PhoneOrderGUI";
    // A stored order line wanting more than this is not from play (an order wants 3 or 4).
    static constexpr int MAX_STORED_QUANTITY = 100;

    // Every frame while a car is present, with the seconds it has left.
    static inline engine::Event<float> OnStayingTimeReduceEvent;
    // A car has parked, or was restored as parked.
    static inline engine::Event<> OnComeInEvent;
    // A car starts leaving, or no car was restored.
    static inline engine::Event<> OnLeaveEvent;
    // The present order changed (a car parked, or a good was handed over).
    static inline engine::Event<const std::vector<ProductRequirement>&> OnUpdateRequirements;

    enum class State { Locked, Waiting, Arriving, Present, Leaving };

    // Enough money was spent in the current mart.
    bool IsUnlocked() const;
    // Seconds a car waits for an order of `time` lines: a minute per line and one more.
    static int GetTimeByOrder(int time);
    // What an order pays: ten times the value handed over, times `multiplier`, in single
    // precision, to the nearest integer with halves to even.
    static int PayAmount(const std::vector<ProductRequirement>& requirements, float multiplier);

    void ComeIn();
    // Pays `multiplier` times and drives off; nothing while already leaving or with no car.
    void Leave(float multiplier);
    void Pay(float multiplier, std::function<void()> finish);
    void Save();
    void Load();
    void SpawnRequirementsUI(const std::vector<ProductRequirement>& list);
    // Opens the phone screen with the present order.
    void ShowOrderUI();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerStay(Player& player) override;
    void OnPlayerExit(Player& player) override;

    State CurrentState() const;
    static const char* StateName(State state);
    float StayingTimeRemaining() const { return stayingTimeRemaining; }
    float ComeInTimeRemaining() const { return comeInTimeRemainning; }
    const std::vector<ProductRequirement>& Requirements() const { return requirements; }
    Player* StayingPlayer() const { return stayingPlayer.Get(); }
    StackCollector* Collector() const { return collector.Get(); }
    UIMultiRequirement* SpawnedMultiRequirement() const { return spawnedMultiRequirement.Get(); }
    ::Car* Vehicle() const { return car.Get(); }

    template <class R>
    static void Reflect(R& r) {
        SavableObject::Reflect(r);
        r.Field("moneyEarnedToUnlock", &CarCustomer::moneyEarnedToUnlock).AtLeast(0);
        r.Field("delayComeInTime", &CarCustomer::delayComeInTime).AtLeast(0.0f);
        r.Field("collector", &CarCustomer::collector).Required();
        r.Field("moneyPayTransform", &CarCustomer::moneyPayTransform);
        r.Field("requirementFT", &CarCustomer::requirementFT);
        r.Field("uiMultiRequirementPrefab", &CarCustomer::uiMultiRequirementPrefab);
        r.Field("tutorial", &CarCustomer::tutorial);
        r.Field("car", &CarCustomer::car).Required();
        r.Field("_mCollider", &CarCustomer::_mCollider);
    }

    // The order stored under `key`, or empty (with one warning naming the key and `reads`
    // cleared) when no play could have made it.
    static std::vector<ProductRequirement> ReadStoredOrder(const std::string& key,
                                                           const std::string& stored, bool& reads);

private:
    std::string Key(const char* prefix);
    void RestoreHandedGoods();
    void OnParked();
    void OnDrivenOut();
    void HideTutorial();
    void Subscribe();
    void Unsubscribe();

    int moneyEarnedToUnlock = 0;
    float delayComeInTime = 0.0f;  // seconds between a departure and the next arrival
    engine::Ref<StackCollector> collector;
    engine::Ref<engine::Transform> moneyPayTransform;
    engine::Ref<engine::Transform> requirementFT;
    engine::Ref<UIMultiRequirement> uiMultiRequirementPrefab;  // a prefab asset
    engine::Ref<TutorialFocus> tutorial;
    engine::Ref<::Car> car;
    engine::Ref<engine::Collider> _mCollider;

    std::vector<ProductRequirement> requirements;
    NimloExtension::Common::PooledRef<UIMultiRequirement> spawnedMultiRequirement;
    engine::Ref<Player> stayingPlayer;
    bool isStaying = false;
    bool isLeaving = false;
    bool isLoadedData = false;
    float stayingTimeRemaining = -1.0f;
    float comeInTimeRemainning = 0.0f;  // sic: the game's spelling
};
