#pragma once

#include <string>

#include "bots/Bot.h"
#include "foundation/PooledRef.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/ICatchableThief.h"
#include "ui/UIPositionControl.h"

class CashierDesk;
class TutorialFocus;

// A thief from the pool: walks to the thief slot of the desk it robs, grabs the bills there
// once, lets the camera show it to the player and runs for an exit point. Netted by the player
// on the way, it stands still until the player has shaken the bills out of it and recycles it.
// Stealing -> Escaping -> (recycled), or Stealing/Escaping -> Caught -> (recycled by the
// player). Its collider carries the tag "Thief", the only tag the player's net reacts to.
class ThiefBot : public Bot<ThiefBot>, public ICatchableThief {
public:
    // Bills a thief grabs at most.
    static constexpr int DESIRED_AMOUNT = 10;
    // A fleeing thief runs at a speed drawn from this range, new at every spawn.
    static constexpr float MIN_SPEED = 7.0f;
    static constexpr float MAX_SPEED = 12.0f;

    // Raised once per life, when the thief goes back to the pool (escaped or caught).
    engine::Event<> OnDisapear;  // sic: the game's spelling

    void Awake() override;

    // Starts a freshly spawned thief on its way to `desk`.
    void SetStealDesk(CashierDesk* desk);
    void OnCaught() override;
    // Back to the pool, then OnDisapear and the vanish effect where it stood. Only once per
    // life: the player and the thief itself may both end it.
    void Recyle() override;

    // The emoji widget over the fleeing thief, from the play screen; none without one.
    void SpawnEmoji();
    void DestroyEmoji();

    // The run and idle poses are the thief's own only until it is caught: then the player
    // has it sit.
    void OnStartMove() override;
    void OnStopMove() override;

    int DesiredAmount() const { return desiredAmount; }
    bool IsCaught() const { return isCaught; }
    // From now on the player owns the thief's pose.
    void MarkCaught();
    CashierDesk* StealDesk() const { return stealDesk.Get(); }
    TutorialFocus* Focus() const { return tutorialFocus.Get(); }
    UIPositionControl* Emoji() const { return emoji.Get(); }
    // "StealingState", "EscapingState", "CaughtState", or "" before the first desk.
    std::string StateName() const;

    template <class R>
    static void Reflect(R& r) {
        Bot<ThiefBot>::Reflect(r);
        r.Field("tutorialFocus", &ThiefBot::tutorialFocus);
        r.Field("disapearEffect", &ThiefBot::disapearEffect);
        r.Field("emojiPrefab", &ThiefBot::emojiPrefab);
        r.Field("emojiFollowTarget", &ThiefBot::emojiFollowTarget);
    }

private:
    void SpawnDisapearEffect(engine::Vector3 position);

    engine::Ref<TutorialFocus> tutorialFocus;
    engine::Ref<NimloExtension::Common::RecylableObject> disapearEffect;  // sic
    engine::Ref<UIPositionControl> emojiPrefab;  // a prefab asset, copied by the pool
    engine::Ref<engine::Transform> emojiFollowTarget;

    int desiredAmount = DESIRED_AMOUNT;
    bool isCaught = false;
    // Pooled: the pool may lend it to another thief's life once given back.
    NimloExtension::Common::PooledRef<UIPositionControl> emoji;
    engine::Ref<CashierDesk> stealDesk;
};
