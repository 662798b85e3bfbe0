/*
 * Moves the car with one tween handle shared by arrival and departure, and tells the caller
 * through a callback when each drive ends.
 */
#include "vehicles/Car.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"

void Car::Come(bool instantly, std::function<void()> finish) {
    GetGameObject().SetActive(true);
    if (instantly) {
        PlaceAt(stayingPos);
        if (finish) {
            finish();
        }
        return;
    }
    engine::Debug::Log("Come: " +
                       (stayingPos ? stayingPos->GetGameObject().Name() : std::string("?")));
    PlaceAt(comingPos);
    // A drive still under way would pull against the new one.
    moveTween.Kill();
    isMoving = true;
    const engine::Ref<Car> self(this);
    // Without a stayingPos the car tweens to where it already is, so `finish` still comes after
    // timeMoveCar.
    moveTween =
        engine::DOMove(GetTransform(),
                       stayingPos ? stayingPos->Position() : GetTransform().Position(), timeMoveCar)
            .SetTarget(self)
            .OnComplete([self, finish = std::move(finish)] {
                // The caller hears first, while IsMoving is still true, so it can set its own
                // parked state with no gap between.
                if (finish) {
                    finish();
                }
                if (self) {
                    self->isMoving = false;
                }
            });
}

void Car::Leave(std::function<void()> finish) {
    moveTween.Kill();
    const engine::Ref<Car> self(this);
    moveTween =
        engine::DOMove(GetTransform(), leavePos ? leavePos->Position() : GetTransform().Position(),
                       timeMoveCar)
            .SetEase(engine::Ease::InBack)
            .SetTarget(self)
            .OnComplete([self, finish = std::move(finish)] {
                // The car is switched off before `finish` runs, so the caller's cleanup happens
                // out of sight.
                if (self) {
                    self->Hide();
                }
                if (finish) {
                    finish();
                }
            });
}

void Car::Hide() {
    GetGameObject().SetActive(false);
}

void Car::PlaceAt(const engine::Ref<engine::Transform>& point) {
    if (point) {
        GetTransform().SetPosition(point->Position());
    }
}
