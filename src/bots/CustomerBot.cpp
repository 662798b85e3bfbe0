/*
 * Carries one shopper from spawn back to the pool. ResetStates prepares its look, collector and
 * widget and enters BuyingState; the states then lead it to the desk, which calls GoHome, and the
 * box's landing starts the way home. Recyle gives back what this life borrowed, the box and the
 * widget, while the speed listeners added in Awake stay until OnDestroy. The inherited
 * stackCollector points at one of two collectors, chosen anew for each order, so Collector() may
 * give a different answer in the next life.
 */
#include "bots/CustomerBot.h"

#include <numeric>

#include "bots/BuyingState.h"
#include "bots/CharacterAnimationController.h"
#include "bots/GoHomeState.h"
#include "bots/QueingState.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "data/ListHatData.h"
#include "foundation/ListExtension.h"
#include "foundation/ServiceLocator.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/Debug.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/tween/TransformShortcuts.h"
#include "player/PlayerSkinController.h"
#include "stations/PackagingBox.h"
#include "stations/StoreShelf.h"
#include "ui/PlayGUI.h"
#include "ui/RequirementDisplay.h"

void CustomerBot::Awake() {
    Bot<CustomerBot>::Awake();
    CreateStateMachine();
    // These stay attached while the customer rests in the pool, so a change of speed reaches
    // pooled customers as well.
    DataManager::OnActiveCustomerSpeedBuff.AddListener(this, [this] { OnSpeedBuff(); });
    DataManager::OnDeactiveCustomerSpeedBuff.AddListener(this, [this] { OnSpeedDebuff(); });
}

void CustomerBot::OnDestroy() {
    DataManager::OnActiveCustomerSpeedBuff.RemoveListener(this);
    DataManager::OnDeactiveCustomerSpeedBuff.RemoveListener(this);
    // RegisterEvents subscribed to both collectors, while Character::OnDestroy releases just the
    // one in use.
    for (StackCollector* collector : {SmallCollector(), BigCollector()}) {
        if (collector) {
            collector->OnCollectObject.RemoveListener(this);
            collector->OnEmptyObject.RemoveListener(this);
        }
    }
    Bot<CustomerBot>::OnDestroy();
}

void CustomerBot::SetOrders(std::vector<ProductRequirement>* value) {
    orders = value;
}

std::vector<ProductRequirement>& CustomerBot::Orders() {
    // Without a list the empty noOrders is returned, so loops and size() work with no null check.
    return orders ? *orders : noOrders;
}

const std::vector<ProductRequirement>& CustomerBot::Orders() const {
    return orders ? *orders : noOrders;
}

StoreShelf* CustomerBot::TargetStore() const {
    return targetStore.Get();
}

void CustomerBot::SetTargetStore(StoreShelf* shelf) {
    targetStore = shelf;
}

RequirementDisplay* CustomerBot::OrderDisplay() const {
    return orderDisplay.Get();
}

void CustomerBot::RecyleOrderDisplay() {
    orderDisplay.Recyle();
}

PackagingBox* CustomerBot::CurrentBox() const {
    return currentBox.Get();
}

StackCollector* CustomerBot::SmallCollector() const {
    return smallCollector.Get();
}

StackCollector* CustomerBot::BigCollector() const {
    return bigCollector.Get();
}

BotMover* CustomerBot::CustomerBotMover() const {
    return customerBotMover.Get();
}

std::string CustomerBot::StateName() const {
    const Machine* machine = StateMachine();
    if (!machine) {
        return "";
    }
    auto* state = machine->CurrentState();
    // A dynamic_cast of null gives null, so having no current state needs no check of its own and
    // ends in the empty string.
    if (dynamic_cast<BuyingState*>(state)) {
        return "BuyingState";
    }
    if (dynamic_cast<QueingState*>(state)) {
        return "QueingState";
    }
    if (dynamic_cast<GoHomeState*>(state)) {
        return "GoHomeState";
    }
    return "";
}

// SetOrders must have run before this, since ResetCollector reads the list. BuyingState comes last
// because entering it already shows an order in the widget and sets a destination for the mover.
void CustomerBot::ResetStates() {
    ApplyRandomSkin();
    PutOnRandomHat();
    ResetCollector();
    SpawnOrderDisplay();
    DisableAllEmoji();
    if (BotMover* mover = Mover()) {
        mover->Active(true);
    }
    StateMachine()->ChangeState<BuyingState>();
}

void CustomerBot::ApplyRandomSkin() {
    engine::PrimitiveModel* model = skinRenderer.Get();
    if (!model || skinMaterials.empty()) {
        return;
    }
    const engine::Color colour = NimloExtension::ListExtension::RandomElement(skinMaterials);
    // This is a copy: the model keeps its old colours until SetParts hands the list back. Indices
    // that do not fit this model are skipped.
    std::vector<engine::PrimitivePart> parts = model->Parts();
    for (int index : skinParts) {
        if (index >= 0 && index < static_cast<int>(parts.size())) {
            parts[index].color = colour;
        }
    }
    model->SetParts(std::move(parts));
}

// Any hat of the catalogue, bought or not: customers show off what the shop sells.
void CustomerBot::PutOnRandomHat() {
    PlayerSkinController* skin = skinController.Get();
    DataManager* data = DataManager::Ins();
    if (!skin || !data || !data->ListHatData()) {
        return;
    }
    const std::vector<HatData*>& hats = data->ListHatData()->Datas();
    if (!hats.empty()) {
        skin->ChangeHat(NimloExtension::ListExtension::RandomElement(hats));
    }
}

void CustomerBot::ResetCollector() {
    for (StackCollector* collector : {SmallCollector(), BigCollector()}) {
        if (collector) {
            // A pooled customer starts with empty hands whatever its last life left behind.
            collector->Clear();
            collector->GetGameObject().SetActive(false);
        }
    }
    // Lines of 2 and 1 wanted units make 3 and still use the small collector; 2 and 2 make 4 and
    // need the big one. Wanted rather than missing units are summed, so a half-served customer
    // gets the same collector as at the start of its order.
    const int total = std::accumulate(
        Orders().begin(), Orders().end(), 0,
        [](int sum, const ProductRequirement& line) { return sum + line.TotalQuantity; });
    stackCollector = total > SMALL_ORDER_UNITS ? bigCollector : smallCollector;
    StackCollector* collector = Collector();
    if (!collector) {
        return;
    }
    collector->GetGameObject().SetActive(true);
    // Needs the collector chosen above, and has to come before the refill: Collect can raise
    // OnCollectObject, and a None sent afterwards would undo the Product pose.
    SetCarryingState(CollectorAlwaysCarries() ? CarryingState::Product : CarryingState::None);
    for (const ProductRequirement& line : Orders()) {
        // A line at 2 of 3 rebuilds two products, and a line without a product rebuilds none.
        // CurrentQuantity is just read here, so the units are not counted twice.
        for (int unit = 0; line.Product && unit < line.CurrentQuantity; ++unit) {
            if (Product* product = line.Product->GenerateObject(&GetTransform())) {
                collector->Collect(product);
            }
        }
    }
}

void CustomerBot::SpawnOrderDisplay() {
    // Dropped first, so that an early return below leaves no widget from an earlier life.
    orderDisplay.Reset();
    auto* gui = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (!gui || !uiRequirementPrefab) {
        return;
    }
    orderDisplay = gui->SpawnControlPositionUI<RequirementDisplay>(uiRequirementPrefab.Get(),
                                                                   requirementFollowTarget.Get());
}

void CustomerBot::DisableAllEmoji() {
    for (engine::GameObject* emoji : {CashEmoji(), HappyEmoji()}) {
        if (emoji) {
            emoji->SetActive(false);
        }
    }
}

// t = 0     the box leaves the desk for the hands (0.5 s arc of height 5, turning meanwhile)
// t = 0.5 s landed: going home, OnGoHome, then the desk's payment callback
void CustomerBot::GoHome(PackagingBox* box, std::function<void(engine::Transform*)> callback) {
    // Remembered before the jump, so Recyle() can give the box back even if the customer returns
    // to the pool while it is in the air.
    currentBox = box;
    if (StackCollector* collector = Collector()) {
        collector->GetGameObject().SetActive(false);
    }
    // Set directly because the box is not part of the collector, so no collect event would switch
    // the pose.
    SetCarryingState(CarryingState::Product);
    const engine::Transform* holder = PackagingBoxPosition();
    // With no box or no place to hold it there is no jump to wait for; landing at once still
    // raises OnGoHome and runs the callback.
    if (!box || !holder) {
        LandBox(std::move(callback));
        return;
    }
    // The jump target and the rotation below are local values, so the box has to be a child of the
    // customer before either tween starts, or they would be measured from its old parent.
    box->GetTransform().SetParent(&GetTransform(), true);
    engine::Ref<CustomerBot> self(this);
    box->LocalJump(holder->LocalPosition(), BOX_JUMP_TIME, BOX_JUMP_HEIGHT,
                   [self, callback = std::move(callback)] {
                       if (CustomerBot* customer = self.Get()) {
                           customer->LandBox(callback);
                       }
                   });
    engine::DOLocalRotate(box->GetTransform(), holder->LocalEulerAngles(), BOX_JUMP_TIME);
}

void CustomerBot::LandBox(std::function<void(engine::Transform*)> callback) {
    // Changed first, so that OnGoHome listeners and the payment callback meet a customer already
    // in GoHomeState.
    StateMachine()->ChangeState<GoHomeState>();
    OnGoHome.Invoke(this);
    if (callback) {
        callback(CashPosition());
    }
}

void CustomerBot::Recyle() {
    Bot<CustomerBot>::Recyle();
    engine::Debug::Log("recyle bot");
    if (PackagingBox* box = CurrentBox()) {
        box->Clear();
        box->Recyle();
    }
    // Forgotten once given back, so a later Recyle() cannot return the same box a second time.
    currentBox.Reset();
    // Normally gone since queueing; a customer sent back early must not leave it floating.
    RecyleOrderDisplay();
    if (BotMover* mover = Mover()) {
        mover->Active(false);
    }
}

void CustomerBot::OnSpeedBuff() {
    engine::Debug::Log("customer boost");
    if (BotMover* mover = CustomerBotMover()) {
        mover->SetSpeed(BOOSTED_SPEED);
    }
}

void CustomerBot::OnSpeedDebuff() {
    if (BotMover* mover = CustomerBotMover()) {
        mover->SetSpeed(NORMAL_SPEED);
    }
}

void CustomerBot::RegisterEvents() {
    // Replaces the base version, which listens to the collector in use. Subscribing to both up
    // front means ResetCollector can switch between them without touching the listeners.
    for (StackCollector* collector : {SmallCollector(), BigCollector()}) {
        if (collector) {
            collector->OnCollectObject.AddListener(this, [this] { OnCollectObject(); });
            collector->OnEmptyObject.AddListener(this, [this] { OnEmptyObject(); });
        }
    }
}

void CustomerBot::OnCollectObject() {
    // A collector that always carries had its pose set in ResetCollector; asking again would make
    // the animator re-enter it with each product.
    if (!CollectorAlwaysCarries()) {
        SetCarryingState(CarryingState::Product);
    }
}

void CustomerBot::OnEmptyObject() {
    // Here the pose stays at Product even when the stack runs empty.
    if (!CollectorAlwaysCarries()) {
        SetCarryingState(CarryingState::None);
    }
}

bool CustomerBot::CollectorAlwaysCarries() const {
    const StackCollector* collector = Collector();
    return collector && collector->IsAlwayInCarryingState();
}

void CustomerBot::SetCarryingState(CarryingState state) {
    if (CharacterAnimationController* controller = AnimationController()) {
        controller->ChangeCarryingState(state);
    }
}
