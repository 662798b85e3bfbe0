#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bots/Bot.h"
#include "foundation/PooledRef.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/PrimitiveModel.h"
#include "vehicles/ProductRequirement.h"

class StoreShelf;
class RequirementDisplay;
class PackagingBox;
class PlayerSkinController;
class StackCollector;

// One shopper: walks to the shelf of each order line in turn, takes the goods one per action
// tick, queues at a desk, walks home with the packed box and goes back to the pool.
// Buying -> Queing -> GoHome; a restored customer whose lines are all complete skips straight
// to queueing.
class CustomerBot : public Bot<CustomerBot> {
public:
    // Raised once, when the box has landed in the customer's hands. The manager replaces its
    // content at every spawn, so a pooled customer never reports to a previous life's listener.
    engine::Event<CustomerBot*> OnGoHome;

    static constexpr float BOOSTED_SPEED = 15.0f;
    static constexpr float NORMAL_SPEED = 10.0f;
    static constexpr float BOX_JUMP_TIME = 0.5f;    // seconds
    static constexpr float BOX_JUMP_HEIGHT = 5.0f;  // world units
    // Above this many wanted units the big collector is used.
    static constexpr int SMALL_ORDER_UNITS = 3;

    void Awake() override;
    void OnDestroy() override;

    // The customer keeps the very list the manager owns (and saves), never a copy.
    void SetOrders(std::vector<ProductRequirement>* orders);
    // Empty while no list was given.
    std::vector<ProductRequirement>& Orders();
    const std::vector<ProductRequirement>& Orders() const;
    StoreShelf* TargetStore() const;
    void SetTargetStore(StoreShelf* shelf);
    // Null when no play screen was there to spawn the widget, and once it went back to the
    // pool: every user tolerates that.
    RequirementDisplay* OrderDisplay() const;
    // Gives the order widget back to the pool and forgets it (queueing has no order to show).
    void RecyleOrderDisplay();
    PackagingBox* CurrentBox() const;
    engine::Transform* CashPosition() const { return cashPosition.Get(); }
    engine::Transform* PackagingBoxPosition() const { return packagingBoxPosition.Get(); }
    engine::GameObject* CashEmoji() const { return cashEmoji.Get(); }
    engine::GameObject* HappyEmoji() const { return happyEmoji.Get(); }
    StackCollector* SmallCollector() const;
    StackCollector* BigCollector() const;
    BotMover* CustomerBotMover() const;
    // "BuyingState", "QueingState", "GoHomeState", or "" before the first state.
    std::string StateName() const;

    // Prepares a freshly spawned customer (look, hat, stack, widget) and starts buying.
    void ResetStates();
    // Picks the small or big collector for the whole order and rebuilds the goods already
    // taken (a customer restored from a save carries what it had).
    void ResetCollector();
    void DisableAllEmoji();
    // Called by the desk once the goods are packed. The box jumps into the customer's hands;
    // on landing the customer turns for home, OnGoHome is raised, then `callback` gets
    // cashPosition (where the desk lays out the payment).
    void GoHome(PackagingBox* box, std::function<void(engine::Transform*)> callback);
    void Recyle() override;
    void OnSpeedBuff();
    void OnSpeedDebuff();

    // Both collectors report to the customer, whichever is in use.
    void RegisterEvents() override;
    void OnCollectObject() override;
    void OnEmptyObject() override;

    template <class R>
    static void Reflect(R& r) {
        Bot<CustomerBot>::Reflect(r);
        r.Field("packagingBoxPosition", &CustomerBot::packagingBoxPosition);
        r.Field("bigCollector", &CustomerBot::bigCollector);
        r.Field("smallCollector", &CustomerBot::smallCollector);
        r.Field("cashEmoji", &CustomerBot::cashEmoji);
        r.Field("happyEmoji", &CustomerBot::happyEmoji);
        r.Field("cashPosition", &CustomerBot::cashPosition);
        r.Field("uiRequirementPrefab", &CustomerBot::uiRequirementPrefab);
        r.Field("requirementFollowTarget", &CustomerBot::requirementFollowTarget);
        r.Field("skinRenderer", &CustomerBot::skinRenderer);
        r.Field("skinParts", &CustomerBot::skinParts);
        r.Field("skinMaterials", &CustomerBot::skinMaterials);
        r.Field("skinController", &CustomerBot::skinController);
        r.Field("customerBotMover", &CustomerBot::customerBotMover);
    }

private:
    void ApplyRandomSkin();
    void PutOnRandomHat();
    void SpawnOrderDisplay();
    void SetCarryingState(CarryingState state);
    bool CollectorAlwaysCarries() const;
    void LandBox(std::function<void(engine::Transform*)> callback);

    engine::Ref<engine::Transform> packagingBoxPosition;
    engine::Ref<StackCollector> bigCollector;
    engine::Ref<StackCollector> smallCollector;
    engine::Ref<engine::GameObject> cashEmoji;
    engine::Ref<engine::GameObject> happyEmoji;
    engine::Ref<engine::Transform> cashPosition;
    engine::Ref<RequirementDisplay> uiRequirementPrefab;  // a prefab asset, copied by the pool
    engine::Ref<engine::Transform> requirementFollowTarget;
    engine::Ref<engine::PrimitiveModel> skinRenderer;  // may be absent
    // Indices of the parts of skinRenderer that wear the body colour (torso, arms).
    std::vector<int> skinParts;
    // Body colours; one is picked at random per spawn.
    std::vector<engine::Color> skinMaterials;
    engine::Ref<PlayerSkinController> skinController;  // may be absent
    engine::Ref<BotMover> customerBotMover;

    std::vector<ProductRequirement>* orders = nullptr;  // owned by the customer manager
    std::vector<ProductRequirement> noOrders;
    engine::Ref<StoreShelf> targetStore;
    // Pooled: the pool may lend it to a newer customer once given back.
    NimloExtension::Common::PooledRef<RequirementDisplay> orderDisplay;
    engine::Ref<PackagingBox> currentBox;
};
