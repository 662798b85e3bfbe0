#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"

namespace engine {
class AudioClip;
}
class CustomerBot;
class MoneyContainer;
class PackagingBox;
class TutorialFocus;

// The checkout. Customers with their goods line up on queuePositions (index 0 at the till).
// While somebody works the till (the player in the desk's trigger volume, or a cashier bot
// that has reached it) the head customer's goods are packed into a pooled box; the closed box
// jumps into the customer's hands and, once it has landed, the payment (the sum of the goods'
// prices) is laid out bill by bill on the money pile.
//
// One checkout at a time: from the moment the head customer is taken out of the line until
// the box has landed in its hands nobody else is served, whoever works the till.
class CashierDesk : public engine::Behaviour,
                    public IPlayerEnterTrigger,
                    public IPlayerExitTrigger {
public:
    // Sends the customer to its place at the end of the line and appends it. A customer
    // already in line keeps its place.
    void Queue(CustomerBot* customer);
    // Sends every customer still in line to the spot of its place in line.
    void NextQueue();
    // A cashier bot works the desk: from now on it serves without the player, for the rest of
    // the scene.
    void TurnOnCashier();

    engine::Transform* ThiefSlot() const { return thiefSlot.Get(); }
    // The game's property `MoneyContainer`: the desk's money pile.
    MoneyContainer* GetMoneyContainer() const { return moneyContainer.Get(); }
    engine::Transform* PackagingBoxPosition() const { return packagingBoxPosition.Get(); }
    // Somebody works the till and no checkout is running.
    bool canPay() const;
    bool IsPacking() const { return isPacking; }
    bool IsPlayerStay() const { return isPlayerStay; }
    bool HasCashier() const { return hasCashier; }
    // Customers waiting in line, the one being served not counted.
    int QueueLength() const { return static_cast<int>(queingCustomers.size()); }
    // The customer at that place in line (0 = head), or null.
    CustomerBot* QueuedAt(int index) const;
    int QueuePositionCount() const { return static_cast<int>(queuePositions.size()); }

    // A box from the pool, a child of the desk, standing on packagingBoxPosition. Null (one
    // log line) without a template or a pool.
    PackagingBox* SpawnPackagingBox();

    void Update() override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("packagingBoxPosition", &CashierDesk::packagingBoxPosition);
        r.Field("thiefSlot", &CashierDesk::thiefSlot);
        r.Field("packagingBoxPrefab", &CashierDesk::packagingBoxPrefab);
        r.Field("queuePositions", &CashierDesk::queuePositions);
        r.Field("moneyContainer", &CashierDesk::moneyContainer).Required();
        r.Field("tutorial", &CashierDesk::tutorial);
        r.Field("cashAudio", &CashierDesk::cashAudio);
    }

private:
    void ServeHeadCustomer();
    void OnPacked(std::uint64_t checkout, engine::Ref<CustomerBot> customer,
                  engine::Ref<PackagingBox> box, int payment);
    void OnPaid(std::uint64_t checkout, engine::Transform* cashPosition, int payment);
    void EndCheckout();
    // Drops customers that were destroyed or recycled while in line; true if any was.
    bool DropGoneCustomers();
    engine::Transform* QueuePositionFor(int placeInLine) const;

    engine::Ref<engine::Transform> packagingBoxPosition;
    engine::Ref<engine::Transform> thiefSlot;
    engine::Ref<PackagingBox> packagingBoxPrefab;
    std::vector<engine::Ref<engine::Transform>> queuePositions;
    engine::Ref<MoneyContainer> moneyContainer;
    engine::Ref<TutorialFocus> tutorial;
    engine::AudioClip* cashAudio = nullptr;

    bool isPacking = false;
    bool isPlayerStay = false;
    bool hasCashier = false;
    std::deque<engine::Ref<CustomerBot>> queingCustomers;

    // The served customer still stands at the till (its goods are being packed).
    bool tillTaken = false;
    // The customer of the running checkout, watched from the hand-over of the box until it has
    // paid: one that vanishes on the way must not leave the desk packing for good.
    engine::Ref<CustomerBot> servedCustomer;
    bool awaitingPayment = false;
    // Numbers the checkouts, so that a late callback of an abandoned one changes nothing.
    std::uint64_t checkoutRun = 0;
    bool missingBoxLogged = false;
    bool missingQueueLogged = false;
};
