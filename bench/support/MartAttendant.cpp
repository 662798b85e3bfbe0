/*
 * Moves the player around an endless round of stops, one step per BeforeFrame. The constructor
 * collects the stops from the desks and shelves in the world, each with a test for work left and,
 * for shelves, an action. BeforeFrame walks or works depending on arrived, and NextStop goes on to
 * the next stop, wrapping at the end. Both phases measure their limits from since, which restarts
 * whenever the phase changes.
 */
#include "support/MartAttendant.h"

#include <cmath>

#include "app/PlayerWalker.h"
#include "app/StickDriver.h"
#include "goods/MoneyContainer.h"
#include "goods/ProductContainer.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "stations/CashierDesk.h"
#include "stations/StoreShelf.h"

namespace bench {

namespace {

// How close to a stop's centre the walk aims, and how far inside its trigger the player must
// stand (seen from above) for the stop to count as reached.
constexpr float REACH = 0.25f;
constexpr float MARGIN = 0.2f;

}  // namespace

MartAttendant::MartAttendant(engine::World& world) : world(world) {
    const std::vector<Player*> players = world.FindObjectsOfType<Player>();
    player = players.empty() ? nullptr : players.front();
    for (CashierDesk* desk : world.FindObjectsOfType<CashierDesk>()) {
        stops.push_back({&desk->GetGameObject(),
                         [desk] { return desk->QueueLength() > 0 || desk->IsPacking(); },
                         {}});
        // The bills follow their own desk in the list, so the round goes till, bills, next till.
        if (MoneyContainer* money = desk->GetMoneyContainer()) {
            stops.push_back(
                {&money->GetGameObject(), [money] { return money->CanPopObject(); }, {}});
        }
    }
    for (StoreShelf* shelf : world.FindObjectsOfType<StoreShelf>()) {
        if (ProductContainer* pile = shelf->Container()) {
            stops.push_back({&pile->GetGameObject(), [pile] { return pile->CanPushProduct(); },
                             [pile] {
                                 // Work calls this on each frame of the stay, also once the pile
                                 // is full, hence the second test.
                                 if (pile->CanPushProduct()) {
                                     pile->GenerateObject();
                                 }
                             }});
        }
    }
    stick = std::make_unique<StickDriver>(world);
    walker = std::make_unique<PlayerWalker>(*stick);
    since = world.Clock().time;
}

MartAttendant::~MartAttendant() = default;

void MartAttendant::BeforeFrame() {
    if (!HasRound()) {
        return;
    }
    if (arrived) {
        Work();
    } else {
        Walk();
    }
}

void MartAttendant::Walk() {
    const Stop& stop = stops[current];
    // Steer stands first so that it runs on every walking frame. Standing inside the trigger is
    // enough, even short of the centre.
    if (walker->Steer(*player, Centre(*stop.zone), REACH) || Inside(*stop.zone)) {
        walker->Stop();
        arrived = true;
        since = world.Clock().time;
    } else if (world.Clock().time - since > LONGEST_WALK_SECONDS) {
        ++stopsMissed;
        NextStop();
    }
}

void MartAttendant::Work() {
    if (stops[current].work) {
        stops[current].work();
    }
    const double stayed = world.Clock().time - since;
    // An idle stop is left after 0.5 seconds, one still busy at 3 seconds is kept, and at 8
    // seconds it is left either way.
    if (stayed >= LONGEST_STAY_SECONDS ||
        (stayed >= SHORTEST_STAY_SECONDS && !stops[current].busy())) {
        NextStop();
    }
}

void MartAttendant::NextStop() {
    // The list cannot be empty here, since BeforeFrame returns early without a round.
    current = (current + 1) % stops.size();
    arrived = false;
    since = world.Clock().time;
}

engine::Vector3 MartAttendant::Centre(const engine::GameObject& zone) const {
    const auto* box = zone.GetComponent<engine::BoxCollider>();
    // A zone without a box is aimed at by its own origin; Inside is then false, so only Steer can
    // end the walk in an arrival.
    const engine::Vector3 centre = box ? box->Center() : engine::Vector3::Zero();
    return zone.GetTransform().TransformPoint(centre);
}

bool MartAttendant::Inside(const engine::GameObject& zone) const {
    const auto* box = zone.GetComponent<engine::BoxCollider>();
    return box && PlayerWalker::StandsWellInside(*player, *box, MARGIN);
}

}  // namespace bench
