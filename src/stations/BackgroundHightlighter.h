#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "stations/ScaleObject.h"

// The floor highlight of a zone: grows while the player stands on the zone, shrinks back
// when the player leaves. ("Hightlighter" is the game's spelling, kept for content.)
class BackgroundHightlighter : public engine::Behaviour,
                               public IPlayerEnterTrigger,
                               public IPlayerExitTrigger {
public:
    // Takes the ScaleObject of its own object and starts it small.
    void Awake() override;
    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;

private:
    engine::Ref<ScaleObject> bgObject;
};
