/*
 * Runs each delivery as a chain of callbacks: Update finds the pile empty after the rest,
 * TransportProduct calls the car in, its arrival starts the FillContainer coroutine, and the end
 * of that calls DriveOff. isTransporting is set at the start and cleared when the car reports it
 * has left, so deliveries do not overlap. timeLeave is set at that same moment and starts the next
 * rest. The callbacks test their reference to the van before using it.
 */
#include "vehicles/TransitCar.h"

#include <string>

#include "goods/FixedPositionProductContainer.h"
#include "goods/ProductContainer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "vehicles/Car.h"

const char* TransitCar::StateName(State state) {
    switch (state) {
        case State::Away:
            return "away";
        case State::Arriving:
            return "arriving";
        case State::Filling:
            return "filling";
        case State::Leaving:
            return "leaving";
    }
    return "away";
}

void TransitCar::Start() {
    // The fill loop relies on CanPushProduct turning false, so the capacity is set before any
    // delivery.
    if (FixedPositionProductContainer* pile = FixedPile()) {
        pile->SetMaxCapcity(CAPACITY);
    }
    // Rested already, so the first delivery may start at once.
    timeLeave = engine::Time::GameTime() - delayTransportTime;
    if (car) {
        car->Hide();
    }
}

void TransitCar::Update() {
    if (isTransporting || !RestIsOver()) {
        return;
    }
    // A pile still holding even one good waits until it is emptied.
    if (FixedPositionProductContainer* pile = FixedPile(); pile && !pile->CanPopObject()) {
        TransportProduct();
    }
}

void TransitCar::TransportProduct() {
    // Direct callers skip Update's tests, so the running delivery is checked again here; the rest
    // and the empty pile are not.
    if (isTransporting || !car || !spawnPosition || !FixedPile()) {
        return;
    }
    engine::Debug::Log(DELIVERY_LOG);
    isTransporting = true;
    state = State::Arriving;
    const engine::Ref<TransitCar> self(this);
    car->Come(false, [self] {
        if (self) {
            self->state = State::Filling;
            self->StartCoroutine(self->FillContainer([self] {
                if (self) {
                    self->DriveOff();
                }
            }));
        }
    });
}

FixedPositionProductContainer* TransitCar::FixedPile() {
    auto* pile = dynamic_cast<FixedPositionProductContainer*>(container.Get());
    // The cast gives null for a missing container as well as for one of another type. Update can
    // ask every frame, hence the flag that limits the error to one.
    if (!pile && !refusalLogged) {
        refusalLogged = true;
        engine::Debug::LogError(
            "TransitCar on '" + GetGameObject().Path() + "': its pile " +
            (container ? "'" + container->GetGameObject().Path() + "'" : std::string("(none)")) +
            " is not a FixedPositionProductContainer; a pile without a capacity would be filled "
            "for ever, so this van never delivers");
    }
    return pile;
}

bool TransitCar::RestIsOver() const {
    return engine::Time::GameTime() > timeLeave + delayTransportTime;
}

engine::Routine TransitCar::FillContainer(std::function<void()> finish) {
    // Goods taken meanwhile are topped up: the loop runs until the pile is full again. Each
    // wait runs to the next tick of the delivery's own clock, so the frames a wait overruns
    // do not add up over the goods.
    const double start = engine::Time::GameTime();
    for (int delivered = 1;; ++delivered) {
        // The pile and the spawn point are checked again after each wait, as either may go away
        // while the coroutine is suspended.
        FixedPositionProductContainer* pile = FixedPile();
        if (!pile || !spawnPosition || !pile->CanPushProduct()) {
            break;
        }
        pile->GenerateObject(*spawnPosition);
        // With a start at 10.0 the first wait aims at 10.1 and the second at 10.2; if the first
        // ends at 10.13, the second lasts only 0.07 s.
        co_await engine::WaitForSeconds(start + delivered * FILL_INTERVAL -
                                        engine::Time::GameTime());
    }
    finish();
}

void TransitCar::DriveOff() {
    state = State::Leaving;
    const engine::Ref<TransitCar> self(this);
    if (!car) {
        return;
    }
    car->Leave([self] {
        if (self) {
            self->timeLeave = engine::Time::GameTime();
            self->isTransporting = false;
            self->state = State::Away;
        }
    });
}
