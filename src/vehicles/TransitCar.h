#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class Car;
class FixedPositionProductContainer;
class ProductContainer;

// A supply van: whenever its drop-off pile is empty and it has rested delayTransportTime
// seconds since its last departure, it drives in, fills the pile one good every 0.1 s and
// drives off. It sits on an object that stays on while its Car hides between deliveries.
//
// Only a fixed pile is filled: a pile without a capacity would take goods for ever. A van on
// any other pile says so once and never delivers.
class TransitCar : public engine::Behaviour {
public:
    static constexpr int CAPACITY = 8;            // goods the pile holds at most
    static constexpr float FILL_INTERVAL = 0.1f;  // seconds between two goods
    static constexpr const char* DELIVERY_LOG = "Transit";

    enum class State { Away, Arriving, Filling, Leaving };
    // "away", "arriving", "filling", "leaving".
    static const char* StateName(State state);

    void Start() override;
    void Update() override;

    // Starts a delivery unless one is under way.
    void TransportProduct();

    State CurrentState() const { return state; }
    ProductContainer* Container() const { return container.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("delayTransportTime", &TransitCar::delayTransportTime).AtLeast(0.0f);
        r.Field("car", &TransitCar::car).Required();
        r.Field("container", &TransitCar::container).Required();
        r.Field("spawnPosition", &TransitCar::spawnPosition).Required();
    }

private:
    // The pile as a fixed pile, or null (logged once) when the van cannot fill it.
    FixedPositionProductContainer* FixedPile();
    bool RestIsOver() const;
    // t = 0 one good, t = 0.1 s the next, ... until the pile takes no more; then `finish`.
    engine::Routine FillContainer(std::function<void()> finish);
    void DriveOff();

    float delayTransportTime = 0.0f;  // seconds away after a delivery [Limit: >= 0]
    engine::Ref<Car> car;
    engine::Ref<ProductContainer> container;
    engine::Ref<engine::Transform> spawnPosition;
    bool isTransporting = false;
    float timeLeave = 0.0f;  // game time of the last departure
    State state = State::Away;
    bool refusalLogged = false;
};
