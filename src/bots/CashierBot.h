#pragma once

#include <string>

#include "bots/Bot.h"
#include "bots/CashierWorkPlace.h"
#include "platform/core/Ref.h"

// A hired cashier: walks to its desk's working spot and from then on keeps the desk serving
// customers without the player.
class CashierBot : public Bot<CashierBot> {
public:
    // Real seconds after creation before the cashier sets off for its desk.
    static constexpr float START_DELAY = 0.5f;

    void Awake() override;

    // Set where the cashier is placed in a map (the prefab cannot know the desk); a cashier
    // without one reports it when it sets off and stands where it is.
    CashierWorkPlace* WorkPlace() const { return workPlace.Get(); }
    void SetWorkPlace(CashierWorkPlace* place) { workPlace = place; }
    // "CashingState", or "" while it has not set off yet.
    std::string StateName() const;

    template <class R>
    static void Reflect(R& r) {
        Bot<CashierBot>::Reflect(r);
        r.Field("workPlace", &CashierBot::workPlace);
    }

private:
    engine::Ref<CashierWorkPlace> workPlace;
};
