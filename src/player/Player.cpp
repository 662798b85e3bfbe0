#include "player/Player.h"

#include <cmath>

#include "bots/AnimationEventTrigger.h"
#include "bots/CharacterAnimationController.h"
#include "bots/ThievesController.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "flow/GameManager.h"
#include "foundation/PoolObjects.h"
#include "foundation/ServiceLocator.h"
#include "goods/MoneyProduct.h"
#include "goods/Product.h"
#include "goods/StackCollector.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"
#include "player/CameraController.h"
#include "player/ControlPositionJoyStick.h"
#include "player/ICatchableThief.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "player/IPlayerStayTrigger.h"
#include "player/PlayerMover.h"
#include "player/PlayerSkinController.h"
#include "player/ThiefCatcher.h"

using engine::Vector3;

namespace {

constexpr const char* CATCH_EVENT = "OnCatch";
// The bills of the money effect: how many, and the unscaled seconds between two.
constexpr int MONEY_EFFECT_BILLS = 5;
constexpr float MONEY_EFFECT_INTERVAL = 0.05f;
constexpr float COLLECT_JUMP_TIME = 0.5f;
// Bills the net shakes out of a thief land within this many units of where they were.
constexpr float SCATTER_RANGE = 5.0f;
constexpr float SCATTER_JUMP_HEIGHT = 1.0f;
constexpr float SCATTER_MIN_TIME = 0.5f;
constexpr float SCATTER_MAX_TIME = 0.7f;

template <class Trigger>
Trigger* FirstTrigger(engine::Collider& other) {
    return other.GetGameObject().GetComponent<Trigger>();
}

}  // namespace

void Player::RegisterEvents() {
    Character::RegisterEvents();
    ControlPositionJoyStick::OnChangeMoveInput.AddListener(
        this, [this](engine::Vector2 input) { OnChangeMovementInput(input); });
    ThievesController::OnThiefAppear.AddListener(this, [this] { OnThiefAppear(); });
    ThievesController::OnThiefEscape.AddListener(this, [this] { OnFinishThiefCatching(); });
    DataManager::OnCurrentHatChange.AddListener(this, [this](HatData* hat) { ChangeHat(hat); });
    if (thiefCatcher) {
        thiefCatcher->OnThiefCaught.AddListener(this,
                                                [this](Character& thief) { CatchThief(thief); });
    }
    if (eventTrigger) {
        eventTrigger->RegisterEvent(CATCH_EVENT, this, [this] { OnCatchEvent(); });
    }
}

void Player::OnDestroy() {
    ControlPositionJoyStick::OnChangeMoveInput.RemoveListener(this);
    ThievesController::OnThiefAppear.RemoveListener(this);
    ThievesController::OnThiefEscape.RemoveListener(this);
    DataManager::OnCurrentHatChange.RemoveListener(this);
    if (thiefCatcher) {
        thiefCatcher->OnThiefCaught.RemoveListener(this);
    }
    Character::OnDestroy();
}

void Player::Start() {
    if (DataManager* data = DataManager::Ins()) {
        ChangeHat(data->SelectedHat());
    }
    if (thiefCatcher) {
        thiefCatcher->Active(false);
    }
    RefocusCamera();
    RefreshCarryingState();
}

void Player::Update() {
    // Without a joystick broadcasting (none on the screen yet), the keys steer alone; while one
    // broadcasts, its handler takes the keys in the same step.
    if (heardStickFrame + 1 < engine::Time::FrameCount()) {
        MoveBy(KeyAxes());
    }
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (isDisabling) {
        return;
    }
    if (auto* trigger = FirstTrigger<IPlayerEnterTrigger>(other)) {
        trigger->OnPlayerEnter(*this);
    }
}

void Player::OnTriggerStay(engine::Collider& other) {
    if (isDisabling) {
        return;
    }
    if (auto* trigger = FirstTrigger<IPlayerStayTrigger>(other)) {
        trigger->OnPlayerStay(*this);
    }
}

void Player::OnTriggerExit(engine::Collider& other) {
    if (isDisabling) {
        return;
    }
    if (auto* trigger = FirstTrigger<IPlayerExitTrigger>(other)) {
        trigger->OnPlayerExit(*this);
    }
}

void Player::OnChangeMovementInput(engine::Vector2 movementInput) {
    heardStickFrame = engine::Time::FrameCount();
    // The stick broadcasts every frame, also when nobody touches it; the keyboard and a
    // controller steer through the axes meanwhile.
    MoveBy(IsDeflected(movementInput) ? movementInput : KeyAxes());
}

engine::Vector2 Player::KeyAxes() const {
    // Keyboard and controller play on the desktop; on a phone these axes stay at zero. While
    // the game is paused (an ad in front of it) the keys are not the player's.
    if (GetWorld().IsPaused()) {
        return engine::Vector2::Zero();
    }
    return {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
}

bool Player::IsDeflected(engine::Vector2 input) {
    return std::abs(input.x) > INPUT_DEAD_ZONE || std::abs(input.y) > INPUT_DEAD_ZONE;
}

void Player::MoveBy(engine::Vector2 input) {
    if (isDisabling) {
        return;
    }
    CharacterAnimationController* animation = AnimationController();
    if (IsDeflected(input)) {
        if (animation) {
            animation->ChangeAnimation(CharacterAnimState::Run);
        }
        if (mover) {
            mover->OnChangeMovementInput(input);
        }
    } else if (animation) {
        animation->ChangeAnimation(CharacterAnimState::Idle);
    }
}

void Player::Collect(Product* product) {
    if (!product) {
        return;
    }
    if (GameManager* game = GameManager::Ins()) {
        game->Vibrate();
    }
    product->GetTransform().SetParent(&GetTransform());
    product->OnPlayerCollect();
    const Vector3 target = collectPosition ? collectPosition->LocalPosition() : Vector3::Zero();
    product->LocalRecyleJump(target, COLLECT_JUMP_TIME);
}

// t = 0: coins credited, first bill; t = 0.05, 0.10, 0.15, 0.20 s: one more bill each;
// t = 0.25 s: `finish`. All on unscaled time, so the effect plays through a paused game.
void Player::ReceiveMoney(int money, engine::Transform* startPos, std::function<void()> finish) {
    if (DataManager* data = DataManager::Ins()) {
        data->EarnMoneyInMap(money);
    }
    // The calls outlive neither the player nor the start point: both are checked when they run.
    const engine::Ref<Player> self(this);
    const engine::Ref<engine::Transform> from(startPos);
    for (int bill = 0; bill < MONEY_EFFECT_BILLS; ++bill) {
        engine::Tweens::DelayedCall(static_cast<float>(bill) * MONEY_EFFECT_INTERVAL, [self, from] {
            auto* pool = NimloExtension::Common::PoolObjects::Ins();
            if (!self || !from || !pool || !self->moneyPrefab) {
                return;
            }
            auto* bill = dynamic_cast<Product*>(
                pool->SpawnObject(self->moneyPrefab.Get(), from->Position()));
            // The amount is credited above: a bill that flies in only shows it.
            if (auto* money = dynamic_cast<MoneyProduct*>(bill)) {
                money->MarkAsShownOnly();
            }
            self->Collect(bill);
        });
    }
    if (finish) {
        engine::Tweens::DelayedCall(static_cast<float>(MONEY_EFFECT_BILLS) * MONEY_EFFECT_INTERVAL,
                                    std::move(finish));
    }
}

void Player::GoToNextMap() {
    isDisabling = true;
    hasLeftMap = true;
    const Vector3 position = GetTransform().Position();
    GetGameObject().SetActive(false);
    auto* pool = NimloExtension::Common::PoolObjects::Ins();
    if (pool && disapearEffect) {
        pool->SpawnObject(disapearEffect.Get(), position);
    }
}

void Player::RefocusCamera() {
    auto* cameras =
        NimloExtension::Common::ServiceLocator::Instance()->GetService<CameraController>(true);
    cameras->SetCameraFollow(cameraFollowPosition.Get(), true);
}

void Player::ChangeHat(HatData* itemData) {
    if (skinController) {
        skinController->ChangeHat(itemData);
    }
}

void Player::OnThiefAppear() {
    if (thiefCatcher) {
        thiefCatcher->Active(true);
    }
    ShowCarriedStack(false);
    if (CharacterAnimationController* animation = AnimationController()) {
        animation->ChangeCarryingState(CarryingState::Net);
    }
}

// t = 0: the thief is told, the player glides 0.2 s to put the net over it and swings;
// t >= 1.5 s, once the swing has fired "OnCatch" (the bills fly out then): the thief is
// recycled and the player walks on.
void Player::CatchThief(Character& thief) {
    if (isDisabling) {
        return;
    }
    if (auto* catchable = thief.GetGameObject().GetComponent<ICatchableThief>()) {
        catchable->OnCaught();
    }
    caughtThief = &thief;
    if (mover) {
        mover->StopRotation();
    }
    engine::DOMove(GetTransform(), CatchPosition(thief), CATCH_MOVE_TIME);
    if (mover) {
        mover->Active(false);
    }
    if (CharacterAnimationController* animation = AnimationController()) {
        animation->ChangeAnimation(CharacterAnimState::Catch);
    }
    isDisabling = true;
    isTriggeredCatchEvent = false;
    StartCoroutine(WaitForCatch());
}

engine::Vector3 Player::CatchPosition(const Character& thief) const {
    const Vector3 here = GetTransform().Position();
    const Vector3 net = thiefCatcher ? thiefCatcher->GetTransform().Position() : here;
    const Vector3 offset = thief.GetTransform().Position() - net;
    return {here.x + offset.x, here.y, here.z + offset.z};
}

engine::Routine Player::WaitForCatch() {
    co_await engine::WaitForSeconds(CATCH_WAIT_TIME);
    co_await engine::WaitUntil([this] { return isTriggeredCatchEvent; });
    OnThiefCaught();
}

void Player::OnCatchEvent() {
    // The swing may replay outside a catch; without a thief there is nothing to shake out.
    Character* thief = caughtThief.Get();
    if (!thief) {
        return;
    }
    if (CharacterAnimationController* animation = thief->AnimationController()) {
        animation->ChangeAnimation(CharacterAnimState::Sit);
    }
    isTriggeredCatchEvent = true;
    if (StackCollector* stolen = thief->Collector()) {
        for (Product* product : stolen->PopAll()) {
            ScatterAndCollect(*product);
        }
    }
}

void Player::ScatterAndCollect(Product& product) {
    // Free of the thief first: it is recycled before the bills have landed.
    product.GetTransform().SetParent(nullptr);
    const Vector3 offset(engine::Random::Range(-SCATTER_RANGE, SCATTER_RANGE), 0.0f,
                         engine::Random::Range(-SCATTER_RANGE, SCATTER_RANGE));
    const float time = engine::Random::Range(SCATTER_MIN_TIME, SCATTER_MAX_TIME);
    const engine::Ref<Product> bill(&product);
    const engine::Ref<Player> self(this);
    product.Jump(product.GetTransform().Position() + offset, time, SCATTER_JUMP_HEIGHT,
                 [self, bill] {
                     if (self && bill) {
                         self->Collect(bill.Get());
                     }
                 });
}

void Player::OnThiefCaught() {
    if (Character* thief = caughtThief.Get()) {
        thief->Recyle();
    }
    caughtThief.Reset();
    if (mover) {
        mover->Active(true);
    }
    OnFinishThiefCatching();
}

void Player::OnFinishThiefCatching() {
    if (thiefCatcher) {
        thiefCatcher->Active(false);
    }
    ShowCarriedStack(true);
    if (!hasLeftMap) {
        isDisabling = false;
    }
    RefreshCarryingState();
}

void Player::ShowCarriedStack(bool visible) {
    // A collector on the player's own object would take the whole player with it.
    StackCollector* collector = Collector();
    if (collector && &collector->GetGameObject() != &GetGameObject()) {
        collector->GetGameObject().SetActive(visible);
    }
}

void Player::RefreshCarryingState() {
    CharacterAnimationController* animation = AnimationController();
    if (!animation) {
        return;
    }
    const StackCollector* collector = Collector();
    animation->ChangeCarryingState(collector && collector->HasProduct() ? CarryingState::Product
                                                                        : CarryingState::None);
}
