#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/core/World.h"

class Player;
class PlayerWalker;
class StickDriver;

namespace bench {

// The busy player of a finished mart, played between frames so that its customers keep
// coming, shopping, queueing and paying instead of standing for good at an empty shelf or an
// unattended till. On the on-screen joystick the player walks a round: each till, staying
// while somebody waits there, then over that desk's bills, then past every shelf. At a shelf
// the pile is filled up one good a frame, standing in for the goods the player would have
// carried over from the machines; those trips are left out to keep the round short.
//
// Customers wait at one till while the player works the other or restocks, and at an empty
// shelf until the player comes by, so the mart fills up the way it does in play.
class MartAttendant {
public:
    // A stop is left after this long even with work left: the other till is waiting.
    static constexpr double LONGEST_STAY_SECONDS = 8.0;
    // Stepping on a trigger and off again at once would not count; the player lingers.
    static constexpr double SHORTEST_STAY_SECONDS = 0.5;
    // A walk that takes longer is given up and counted as a missed stop.
    static constexpr double LONGEST_WALK_SECONDS = 20.0;

    explicit MartAttendant(engine::World& world);
    ~MartAttendant();
    MartAttendant(const MartAttendant&) = delete;
    MartAttendant& operator=(const MartAttendant&) = delete;

    // The move for the coming frame: the stick towards the current stop, or held still while
    // the player works there.
    void BeforeFrame();

    int StopsMissed() const { return stopsMissed; }
    bool HasRound() const { return !stops.empty() && player != nullptr; }

private:
    // The objects are the map's own, alive as long as the map is loaded.
    struct Stop {
        engine::GameObject* zone;
        // True while there is work for the player at the stop.
        std::function<bool()> busy;
        // What the player does there each frame besides standing in the trigger; may be empty.
        std::function<void()> work;
    };

    void Walk();
    void Work();
    void NextStop();
    bool Inside(const engine::GameObject& zone) const;
    engine::Vector3 Centre(const engine::GameObject& zone) const;

    engine::World& world;
    Player* player = nullptr;
    std::unique_ptr<StickDriver> stick;
    std::unique_ptr<PlayerWalker> walker;
    std::vector<Stop> stops;
    std::size_t current = 0;
    bool arrived = false;
    // Game time at which the walk to the current stop, or the work there, began.
    double since = 0.0;
    int stopsMissed = 0;
};

}  // namespace bench
