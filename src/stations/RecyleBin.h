#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/IPlayerStayTrigger.h"

class StackCollector;

// Where goods nobody needs are thrown away, one at a time: by the player standing at it, or
// by a worker bot with its own stack. ("Recyle" is the game's spelling, kept for content.)
class RecyleBin : public engine::Behaviour, public IPlayerStayTrigger {
public:
    static constexpr float THROW_SECONDS = 0.5f;

    // The top good of the stack, whatever its kind, jumps into the bin and goes back to its
    // pool. An empty stack is left as it is.
    void Recyle(StackCollector& collector);
    void OnPlayerStay(Player& player) override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("collectPoint", &RecyleBin::collectPoint);
    }

private:
    engine::Ref<engine::Transform> collectPoint;
};
