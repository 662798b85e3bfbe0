#pragma once

#include <cstdint>
#include <functional>

#include "bots/AnimationEventTrigger.h"
#include "bots/Character.h"
#include "bots/CharacterAnimationController.h"
#include "goods/Product.h"
#include "goods/StackCollector.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "player/PlayerMover.h"
#include "player/PlayerSkinController.h"
#include "player/ThiefCatcher.h"

class HatData;

// The character the person playing steers. It acts on the mart only by touching trigger zones:
// each enter, stay and exit report goes to the first component of the touched object that
// implements the matching IPlayer*Trigger, and only to it. Besides, it nets thieves, plays the
// money-received effect, wears the selected hat and gives the camera its follow point.
class Player : public Character {
public:
    // Seconds of the move that puts the net where the thief stands.
    static constexpr float CATCH_MOVE_TIME = 0.2f;
    // Game seconds the catch lasts at least, before the "OnCatch" event is awaited.
    static constexpr float CATCH_WAIT_TIME = 1.5f;
    // Stick components at or below this magnitude count as a released stick.
    static constexpr float INPUT_DEAD_ZONE = 0.01f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void RegisterEvents() override;

    // The pick-up of one prop: it is re-parented to the player, runs its own OnPlayerCollect
    // (a bill credits its coins) and jumps to collectPosition, then goes back to its pool.
    void Collect(Product* product);
    // Credits `money` at once; five bills then fly in from `startPos` (the effect adds no
    // coins) and `finish` runs 0.25 s later (unscaled).
    void ReceiveMoney(int money, engine::Transform* startPos,
                      std::function<void()> finish = nullptr);
    // The player rides away: hidden and disabled for the rest of the scene.
    void GoToNextMap();
    void RefocusCamera();
    void ChangeHat(HatData* itemData);
    // The joystick's handler, once a frame: the stick's value, or the keyboard and controller
    // axes while the stick is released. The one movement step of the frame.
    void OnChangeMovementInput(engine::Vector2 movementInput);

    // The steps of the catch sequence.
    void OnThiefAppear();
    void CatchThief(Character& thief);
    void OnCatchEvent();
    void OnThiefCaught();
    void OnFinishThiefCatching();

    PlayerMover* Mover() const { return mover.Get(); }
    ThiefCatcher* Catcher() const { return thiefCatcher.Get(); }
    PlayerSkinController* SkinController() const { return skinController.Get(); }
    engine::Transform* CameraFollowPosition() const { return cameraFollowPosition.Get(); }
    bool IsDisabling() const { return isDisabling; }
    Character* CaughtThief() const { return caughtThief.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Character::Reflect(r);
        r.Field("mover", &Player::mover);
        r.Field("eventTrigger", &Player::eventTrigger);
        r.Field("collectPosition", &Player::collectPosition);
        r.Field("cameraFollowPosition", &Player::cameraFollowPosition);
        r.Field("skinController", &Player::skinController);
        r.Field("thiefCatcher", &Player::thiefCatcher);
        r.Field("disapearEffect", &Player::disapearEffect);
        r.Field("moneyPrefab", &Player::moneyPrefab);
    }

private:
    engine::Vector2 KeyAxes() const;
    static bool IsDeflected(engine::Vector2 input);
    // Run and one step while `input` is deflected, else Idle.
    void MoveBy(engine::Vector2 input);
    engine::Routine WaitForCatch();
    void ScatterAndCollect(Product& product);
    void ShowCarriedStack(bool visible);
    void RefreshCarryingState();
    engine::Vector3 CatchPosition(const Character& thief) const;

    engine::Ref<PlayerMover> mover;
    engine::Ref<AnimationEventTrigger> eventTrigger;
    engine::Ref<engine::Transform> collectPosition;
    engine::Ref<engine::Transform> cameraFollowPosition;
    engine::Ref<PlayerSkinController> skinController;
    engine::Ref<ThiefCatcher> thiefCatcher;
    engine::Ref<NimloExtension::Common::RecylableObject> disapearEffect;  // sic
    engine::Ref<Product> moneyPrefab;
    // No movement input, zone contacts or new catches while set.
    bool isDisabling = false;
    bool isTriggeredCatchEvent = false;
    // Once the player has left, the end of a chase must not hand the controls back.
    bool hasLeftMap = false;
    engine::Ref<Character> caughtThief;
    // The frame the joystick's event last arrived; the keys steer on their own when it is
    // older than the last frame.
    std::uint64_t heardStickFrame = 0;
};
