/*
 * Takes a line of customers through one checkout at a time. Update drops vanished customers and,
 * once the till is worked and the head customer is ready, ServeHeadCustomer starts a chain of
 * callbacks: Pack leads to OnPacked, and GoHome leads to OnPaid, which lays out the money.
 * isPacking blocks a second checkout until EndCheckout clears it. The callbacks carry the run
 * number their checkout started with, so one that arrives after EndCheckout is ignored.
 */
#include "stations/CashierDesk.h"

#include <algorithm>
#include <utility>

#include "bots/CustomerBot.h"
#include "foundation/PoolObjects.h"
#include "goods/MoneyContainer.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "progression/TutorialFocus.h"
#include "services/AudioManager.h"
#include "stations/PackagingBox.h"

namespace {

// Destroyed, or recycled back into the pool (which deactivates it).
bool IsGone(const CustomerBot* customer) {
    return !customer || !customer->GetGameObject().ActiveInHierarchy();
}

int PaymentFor(const std::vector<Product*>& goods) {
    int payment = 0;
    // A good that is null or has no data adds nothing to the sum.
    for (const Product* good : goods) {
        if (good && good->CurrentData()) {
            payment += good->CurrentData()->Price();
        }
    }
    return payment;
}

}  // namespace

void CashierDesk::Queue(CustomerBot* customer) {
    if (IsGone(customer)) {
        return;
    }
    const auto queued = std::find(queingCustomers.begin(), queingCustomers.end(), customer);
    // For a newcomer this is the current length of the line, which is the index it gets when
    // appended below. It is worked out first because appending to a deque invalidates its
    // iterators.
    const int place = static_cast<int>(queued - queingCustomers.begin());
    if (queued == queingCustomers.end()) {
        queingCustomers.emplace_back(customer);
    }
    if (queuePositions.empty() && !missingQueueLogged) {
        missingQueueLogged = true;
        engine::Debug::LogError("[CashierDesk] '" + GetGameObject().Path() +
                                "' has no queuePositions; customers wait where they stand");
    }
    customer->SetDestination(QueuePositionFor(place));
}

void CashierDesk::NextQueue() {
    // Dropping the gone customers first keeps empty references out of the loop and gives the
    // others their new places.
    DropGoneCustomers();
    for (int place = 0; place < QueueLength(); ++place) {
        queingCustomers[place]->SetDestination(QueuePositionFor(place));
    }
}

void CashierDesk::TurnOnCashier() {
    hasCashier = true;
}

bool CashierDesk::canPay() const {
    return (isPlayerStay || hasCashier) && !isPacking;
}

CustomerBot* CashierDesk::QueuedAt(int index) const {
    if (index < 0 || index >= QueueLength()) {
        return nullptr;
    }
    return queingCustomers[index].Get();
}

PackagingBox* CashierDesk::SpawnPackagingBox() {
    NimloExtension::Common::PoolObjects* pool = NimloExtension::Common::PoolObjects::Ins();
    PackagingBox* box = nullptr;
    if (pool && packagingBoxPrefab) {
        const engine::Transform* spot = packagingBoxPosition.Get();
        const engine::Transform& place = spot ? *spot : GetTransform();
        box = pool->SpawnObject<PackagingBox>(packagingBoxPrefab.Get(), place.Position(),
                                              &GetTransform());
        if (box) {
            // A reused box still faces the way its last customer held it.
            box->GetTransform().SetRotation(place.Rotation());
        }
    }
    if (!box && !missingBoxLogged) {
        missingBoxLogged = true;
        engine::Debug::LogError("[CashierDesk] '" + GetGameObject().Path() + "' cannot serve: " +
                                (pool ? "packagingBoxPrefab is not a PackagingBox template"
                                      : "no PoolObjects is loaded"));
    }
    return box;
}

void CashierDesk::Update() {
    // Only the time after the hand-over is watched here; a customer lost during packing is handled
    // in OnPacked.
    if (awaitingPayment && IsGone(servedCustomer.Get())) {
        // The customer vanished with the box in the air: there is nobody left to pay.
        EndCheckout();
    }
    if (DropGoneCustomers()) {
        NextQueue();
    }
    if (queingCustomers.empty()) {
        return;
    }
    // Used without a null check because DropGoneCustomers has just cleared empty references from
    // the line.
    CustomerBot* head = queingCustomers.front().Get();
    if (TutorialFocus* hint = tutorial.Get()) {
        hint->CheckToShow();
    }
    if (!(isPlayerStay || hasCashier) || isPacking || !head->CanInteraction()) {
        return;
    }
    ServeHeadCustomer();
}

void CashierDesk::OnPlayerEnter(Player& /*player*/) {
    isPlayerStay = true;
}

void CashierDesk::OnPlayerExit(Player& /*player*/) {
    isPlayerStay = false;
}

void CashierDesk::ServeHeadCustomer() {
    // The box first: without one the customer keeps its place and waits.
    PackagingBox* box = SpawnPackagingBox();
    if (!box) {
        return;
    }
    if (TutorialFocus* hint = tutorial.Get()) {
        hint->HideTutorial();
    }
    // Copied before the pop, which destroys the line's own reference.
    engine::Ref<CustomerBot> customer = queingCustomers.front();
    queingCustomers.pop_front();
    StackCollector* stack = customer->Collector();
    // The stack is emptied and priced now, so the payment is fixed before packing starts. A
    // customer without a stack is still served, with no goods and a payment of 0.
    const std::vector<Product*> goods = stack ? stack->PopAll() : std::vector<Product*>{};
    const int payment = PaymentFor(goods);

    // The flags and the run number are set before Pack, so the callback finds them in place even
    // if it is called at once. The line is not moved here, since the customer still stands at the
    // till.
    isPacking = true;
    tillTaken = true;
    const std::uint64_t checkout = ++checkoutRun;
    engine::Ref<CashierDesk> desk(this);
    engine::Ref<PackagingBox> packed(box);
    box->Pack(goods, [desk, checkout, customer, packed, payment] {
        if (CashierDesk* alive = desk.Get()) {
            alive->OnPacked(checkout, customer, packed, payment);
        }
    });
}

void CashierDesk::OnPacked(std::uint64_t checkout, engine::Ref<CustomerBot> customer,
                           engine::Ref<PackagingBox> box, int payment) {
    if (checkout != checkoutRun) {
        return;
    }
    // Cleared before NextQueue so that the line closes up: place 0 now maps to spot 0 instead of
    // spot 1. isPacking stays set, so the new head still waits for this checkout to end.
    tillTaken = false;
    CustomerBot* buyer = customer.Get();
    if (IsGone(buyer)) {
        // Nobody to hand the box to: its goods and the box go back to the pool unsold.
        if (PackagingBox* unsold = box.Get()) {
            unsold->Clear();
            unsold->Recyle();
        }
        EndCheckout();
        NextQueue();
        return;
    }
    // Both are set before GoHome; set afterwards, they would undo the reset in EndCheckout if the
    // payment callback came at once.
    servedCustomer = customer;
    awaitingPayment = true;
    engine::Ref<CashierDesk> desk(this);
    buyer->GoHome(box.Get(), [desk, checkout, payment](engine::Transform* cashPosition) {
        if (CashierDesk* alive = desk.Get()) {
            alive->OnPaid(checkout, cashPosition, payment);
        }
    });
    NextQueue();
}

void CashierDesk::OnPaid(std::uint64_t checkout, engine::Transform* cashPosition, int payment) {
    if (checkout != checkoutRun) {
        return;
    }
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->PlaySFX(cashAudio);
    }
    // Comes before the early returns below, so the desk is free again even when nothing is owed or
    // there is no pile.
    EndCheckout();
    if (payment <= 0) {
        return;
    }
    MoneyContainer* pile = moneyContainer.Get();
    if (!pile) {
        engine::Debug::LogError("[CashierDesk] '" + GetGameObject().Path() +
                                "' has no moneyContainer; a payment of " + std::to_string(payment) +
                                " was lost");
        return;
    }
    engine::Transform* start = cashPosition ? cashPosition : &GetTransform();
    // One object is generated per unit of payment, so goods priced 5 and 7 put 12 on the pile.
    for (int bill = 0; bill < payment; ++bill) {
        pile->GenerateObject(*start);
    }
}

void CashierDesk::EndCheckout() {
    isPacking = false;
    tillTaken = false;
    awaitingPayment = false;
    servedCustomer.Reset();
    // Makes callbacks of the ended checkout stale: if it was run 5, the counter now reads 6 and
    // the next checkout becomes run 7.
    ++checkoutRun;
}

bool CashierDesk::DropGoneCustomers() {
    // remove_if keeps the remaining customers in their order, so nobody overtakes in line.
    const auto gone = std::remove_if(
        queingCustomers.begin(), queingCustomers.end(),
        [](const engine::Ref<CustomerBot>& customer) { return IsGone(customer.Get()); });
    const bool dropped = gone != queingCustomers.end();
    queingCustomers.erase(gone, queingCustomers.end());
    return dropped;
}

// Between taking the head customer out of the line and handing over its box, that customer
// still stands at the till, so the line stays one spot back. A line longer than the spots
// (the customer cap bounds it) crowds onto the last spot and keeps its order.
engine::Transform* CashierDesk::QueuePositionFor(int placeInLine) const {
    if (queuePositions.empty()) {
        return nullptr;
    }
    // With three spots and the till taken, place 0 goes to spot 1, while places 1 and 2 both end
    // up on spot 2, the last one.
    const int spot = placeInLine + (tillTaken ? 1 : 0);
    const int last = static_cast<int>(queuePositions.size()) - 1;
    return queuePositions[std::min(spot, last)].Get();
}
