#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

// A vehicle that drives between three points: it shows up at comingPos, parks at stayingPos
// and drives off to leavePos, where it switches itself off. Car customers, supply vans and
// map cars share it.
class Car : public engine::Behaviour {
public:
    static constexpr float DEFAULT_TIME_MOVE = 1.5f;

    // Switches the car on and parks it: at once, or driving in from comingPos over
    // timeMoveCar seconds. `finish` (may be empty) runs once it has parked.
    virtual void Come(bool instantly, std::function<void()> finish = nullptr);
    // Backs up a little, then drives off to leavePos over timeMoveCar seconds, switches off
    // and runs `finish` (may be empty).
    virtual void Leave(std::function<void()> finish = nullptr);
    void Hide();

    // From the start of a driven arrival until it has parked.
    bool IsMoving() const { return isMoving; }
    float TimeMoveCar() const { return timeMoveCar; }
    engine::Transform* StayingPos() const { return stayingPos.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("comingPos", &Car::comingPos).Required();
        r.Field("stayingPos", &Car::stayingPos).Required();
        r.Field("leavePos", &Car::leavePos).Required();
        r.Field("timeMoveCar", &Car::timeMoveCar).AtLeast(0.0f);
    }

private:
    void PlaceAt(const engine::Ref<engine::Transform>& point);

    engine::Ref<engine::Transform> comingPos;
    engine::Ref<engine::Transform> stayingPos;
    engine::Ref<engine::Transform> leavePos;
    float timeMoveCar = DEFAULT_TIME_MOVE;  // seconds per drive in or out
    engine::Tween moveTween;
    bool isMoving = false;
};
