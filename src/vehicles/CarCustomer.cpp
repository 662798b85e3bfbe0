/*
 * Runs a drive-up order from arrival to payment as a state machine held in a few flags and two
 * countdowns. Load either restores a parked car or begins with none, and Update then ticks the
 * countdown that applies. When the arrival countdown runs out, an order is drawn and the car
 * drives in; its parking callback opens the spot to the player. Leave pays, clears the order and
 * sends the car out, and the callback at the end of that drive lets the next arrival countdown
 * run.
 */
#include "vehicles/CarCustomer.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/ProductsManager.h"
#include "foundation/ServiceLocator.h"
#include "goods/Product.h"
#include "goods/StackCollector.h"
#include "platform/content/JsonRecord.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/Player.h"
#include "progression/TutorialFocus.h"
#include "ui/GUIController.h"
#include "ui/PlayGUI.h"
#include "vehicles/Car.h"
#include "vehicles/PhoneOrderGUI.h"
#include "vehicles/ProductRequirementHelper.h"
#include "vehicles/ProductRequirements.h"

using NimloExtension::Common::ServiceLocator;
using NimloExtension::GUI::GUIController;

namespace {

// The longest a car can wait: the wait of the largest order.
float LongestStay() {
    // Load uses this as the upper limit for a saved staying time.
    return static_cast<float>(CarCustomer::GetTimeByOrder(ProductsManager::MAX_CAR_ORDER_PRODUCTS));
}

// Why a stored order line could not have come from play, or empty.
std::string LineProblem(const ProductRequirement& line) {
    if (line.CurrentQuantity < 0) {
        return "a negative CurrentQuantity";
    }
    // The limit also bounds how many goods RestoreHandedGoods can be asked to create for a line.
    if (line.TotalQuantity > CarCustomer::MAX_STORED_QUANTITY) {
        return "a TotalQuantity above " + std::to_string(CarCustomer::MAX_STORED_QUANTITY);
    }
    // This catches a negative TotalQuantity too: with 0 handed over and a total of -1, 0 is above
    // -1.
    if (line.CurrentQuantity > line.TotalQuantity) {
        return "a CurrentQuantity above its TotalQuantity";
    }
    return {};
}

}  // namespace

bool CarCustomer::IsUnlocked() const {
    const DataManager* data = DataManager::Ins();
    const GameManager* game = GameManager::Ins();
    // Reaching the threshold exactly unlocks the spot, and it counts as locked while either
    // manager is absent.
    return data && game && data->GetCoinUsedInMap(game->CurrentMapIndex()) >= moneyEarnedToUnlock;
}

int CarCustomer::GetTimeByOrder(int time) {
    // Three lines give 3 * 60 + 60 = 240 seconds; a count outside 2 to 5 gives just 6 seconds.
    return time >= 2 && time <= 5 ? time * 60 + 60 : 6;
}

int CarCustomer::PayAmount(const std::vector<ProductRequirement>& requirements, float multiplier) {
    int value = 0;
    for (const ProductRequirement& line : requirements) {
        // Goods handed over count, not goods ordered, so a half-filled order pays for its half. A
        // line without a product adds nothing.
        if (line.Product) {
            value += line.Product->Price() * line.CurrentQuantity;
        }
    }
    // Three goods at a price of 5 make 15, which pays 150 at a multiplier of 1 and 450 at 3.
    const float amount = static_cast<float>(value) * multiplier * 10.0f;
    return static_cast<int>(std::nearbyint(amount));
}

void CarCustomer::Start() {
    Subscribe();
    Load();
}

void CarCustomer::OnDestroy() {
    // The event lists are static and their listeners capture this object, so they must be gone
    // before it is.
    Unsubscribe();
}

void CarCustomer::OnApplicationQuit() {
    Save();
}

void CarCustomer::Subscribe() {
    PlayGUI::OnShowCarOrderEvent.AddListener(this, [this] { ShowOrderUI(); });
    PhoneOrderGUI::OnCollect.AddListener(this, [this](float multiplier) { Leave(multiplier); });
}

void CarCustomer::Unsubscribe() {
    PlayGUI::OnShowCarOrderEvent.RemoveListener(this);
    PhoneOrderGUI::OnCollect.RemoveListener(this);
}

std::string CarCustomer::Key(const char* prefix) {
    DataIdentifier* identity = Identifier();
    return std::string(prefix) + (identity ? identity->UniqueID() : std::string());
}

void CarCustomer::Load() {
    isLoadedData = true;
    // With nothing saved, the next car is due at once and a staying time of -1 means that no car
    // is parked.
    comeInTimeRemainning = engine::PlayerPrefs::GetFloat(Key(CAR_COME_IN_TIME_REMAINING), 0.0f);
    stayingTimeRemaining = engine::PlayerPrefs::GetFloat(Key(CAR_STAYING_TIME_REMAINING), -1.0f);
    // A saved wait above the delay is cut to it, so 90 with a delay of 30 becomes 30; NaN or an
    // infinity becomes 0. A negative wait passes, as it only means that a car is due.
    if (!std::isfinite(comeInTimeRemainning) || comeInTimeRemainning > delayComeInTime) {
        comeInTimeRemainning = std::isfinite(comeInTimeRemainning) ? delayComeInTime : 0.0f;
    }
    // NaN fails every ordered comparison, so it needs its own test. It ends as no car, while
    // positive infinity is cut to the longest wait.
    if (std::isnan(stayingTimeRemaining) || stayingTimeRemaining > LongestStay()) {
        engine::Debug::LogWarning("Saved staying time under '" + Key(CAR_STAYING_TIME_REMAINING) +
                                  "' is beyond the longest wait; the car gets " +
                                  std::to_string(static_cast<int>(LongestStay())) + " s");
        stayingTimeRemaining = std::isnan(stayingTimeRemaining) ? -1.0f : LongestStay();
    }
    bool orderReads = true;
    if (stayingTimeRemaining > 0.0f) {
        const std::string stored = engine::PlayerPrefs::GetString(Key(REQUIREMENTS));
        requirements.clear();
        if (!stored.empty()) {
            requirements = ReadStoredOrder(Key(REQUIREMENTS), stored, orderReads);
        }
    }
    // A rejected order drops the car even if its time was good.
    if (stayingTimeRemaining > 0.0f && orderReads) {
        isStaying = true;
        car->Come(true);
        RestoreHandedGoods();
        SpawnRequirementsUI(requirements);
        OnComeInEvent.Invoke();
        return;
    }
    // Both fields are reset so that a rejected save leaves nothing behind for the next Save to
    // write.
    stayingTimeRemaining = -1.0f;
    requirements.clear();
    car->Hide();
    isStaying = false;
    OnLeaveEvent.Invoke();
}

std::vector<ProductRequirement> CarCustomer::ReadStoredOrder(const std::string& key,
                                                             const std::string& stored,
                                                             bool& reads) {
    auto read = engine::JsonRecord::Read<ProductRequirements>(stored);
    std::string problem = read ? std::string() : read.error;
    if (read && read.value.Requirements.size() >
                    static_cast<std::size_t>(ProductsManager::MAX_CAR_ORDER_PRODUCTS)) {
        problem = "more than " + std::to_string(ProductsManager::MAX_CAR_ORDER_PRODUCTS) + " lines";
    }
    // Stops at the first bad line, so the warning names one problem, with its index counted from
    // zero.
    for (std::size_t i = 0; read && problem.empty() && i < read.value.Requirements.size(); ++i) {
        if (std::string line = LineProblem(read.value.Requirements[i]); !line.empty()) {
            problem = "Requirements[" + std::to_string(i) + "] has " + line;
        }
    }
    if (!problem.empty()) {
        engine::Debug::LogWarning("Saved car order under '" + key + "' could not come from play (" +
                                  problem + "); no car is restored");
        reads = false;
        return {};
    }
    // The list is a member of a local, which a plain return would copy.
    return std::move(read.value.Requirements);
}

void CarCustomer::RestoreHandedGoods() {
    if (!collector) {
        return;
    }
    for (const ProductRequirement& line : requirements) {
        for (int i = 0; i < line.CurrentQuantity; ++i) {
            // CurrentQuantity stays as it is, since it already counts these goods. A good that
            // can't be created is passed over.
            if (Product* good = line.Product->GenerateObject(&GetTransform())) {
                collector->Collect(good);
            }
        }
    }
}

// ComeIn sets the staying time before the drive-in, so a quit while the car is arriving brings it
// back already parked.
void CarCustomer::Save() {
    engine::PlayerPrefs::SetString(Key(REQUIREMENTS),
                                   ProductRequirementHelper::ToJson(requirements));
    engine::PlayerPrefs::SetFloat(Key(CAR_COME_IN_TIME_REMAINING), comeInTimeRemainning);
    engine::PlayerPrefs::SetFloat(Key(CAR_STAYING_TIME_REMAINING), stayingTimeRemaining);
}

void CarCustomer::Update() {
    if (!isLoadedData || !IsUnlocked()) {
        return;
    }
    if (isStaying) {
        // The car still counts as staying while it drives out, but its clock no longer runs.
        if (isLeaving) {
            return;
        }
        stayingTimeRemaining -= engine::Time::DeltaTime();
        // Listeners hear the new value before it is tested, so the last one can be below zero:
        // 0.01 left and a frame of 0.02 send -0.01.
        OnStayingTimeReduceEvent.Invoke(stayingTimeRemaining);
        if (stayingTimeRemaining < 0.0f) {
            Leave(1.0f);
        }
        return;
    }
    // Holds the countdown during the drive-in, so that no second order replaces the one on its
    // way.
    if (car && car->IsMoving()) {
        return;
    }
    comeInTimeRemainning -= engine::Time::DeltaTime();
    if (comeInTimeRemainning >= 0.0f) {
        return;
    }
    if (const ProductsManager* products =
            ServiceLocator::Instance()->GetService<ProductsManager>(false)) {
        requirements = products->GetCarOrders();
    }
    // With no order to be had the countdown stays below zero, so the next frame asks again.
    if (!requirements.empty()) {
        ComeIn();
    }
}

// The order drawn as the arrival begins is the car's order: its waiting time was counted from
// it, and its widget shows it once the car has parked.
void CarCustomer::ComeIn() {
    // ComeIn is public, so it makes this check itself and does not rely on the one in Update.
    if (car->IsMoving()) {
        return;
    }
    // The wait depends on the number of lines, not on the quantities in them.
    const int t = GetTimeByOrder(static_cast<int>(requirements.size()));
    engine::Debug::Log("minute: " + std::to_string(t));
    stayingTimeRemaining = static_cast<float>(t);
    if (tutorial) {
        HideTutorial();
        tutorial->Show();
    }
    const engine::Ref<CarCustomer> self(this);
    car->Come(false, [self] {
        if (self) {
            self->OnParked();
        }
    });
}

void CarCustomer::OnParked() {
    // Set while the car still reports that it is moving, so CurrentState goes from Arriving to
    // Present without a frame of Waiting.
    isStaying = true;
    SpawnRequirementsUI(requirements);
    OnComeInEvent.Invoke();
    engine::Debug::Log("end tutorial");
    if (_mCollider) {
        _mCollider->SetEnabled(true);
    }
}

void CarCustomer::SpawnRequirementsUI(const std::vector<ProductRequirement>& list) {
    // The previous widget goes back first, so the spot holds one at most.
    spawnedMultiRequirement.Recyle();
    auto* screen = ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (screen && uiMultiRequirementPrefab) {
        engine::Transform* over = requirementFT ? requirementFT.Get() : &GetTransform();
        spawnedMultiRequirement = screen->SpawnControlPositionUI<UIMultiRequirement>(
            uiMultiRequirementPrefab.Get(), over);
    }
    if (UIMultiRequirement* widget = spawnedMultiRequirement.Get()) {
        widget->UpdateList(list);
    }
    // Raised even when no widget could be spawned, so listeners don't depend on the play screen.
    OnUpdateRequirements.Invoke(list);
}

void CarCustomer::ShowOrderUI() {
    if (auto* gui = GUIController::Ins()) {
        // std::any takes a copy, so the screen gets the order as it is now; later handovers are
        // announced through OnUpdateRequirements.
        gui->ShowGUI(PHONE_ORDER_GUI, {std::any(requirements)});
    }
}

void CarCustomer::OnPlayerEnter(Player& player) {
    if (!isStaying || isLeaving) {
        return;
    }
    // Pay gives the money to this player, and without one credits the map directly.
    stayingPlayer = &player;
    ShowOrderUI();
}

void CarCustomer::OnPlayerExit(Player&) {
    // A leaving car still passes this test, so stepping out during the drive-out also forgets the
    // player.
    if (!isStaying) {
        return;
    }
    stayingPlayer.Reset();
    if (auto* gui = GUIController::Ins()) {
        gui->HideGUI(PHONE_ORDER_GUI);
    }
}

// One good per physics step, for the first line, in order, that still wants one the player
// carries. A car that is leaving has been paid and takes nothing more.
void CarCustomer::OnPlayerStay(Player& player) {
    if (!isStaying || isLeaving) {
        return;
    }
    StackCollector* stack = player.Collector();
    if (!stack) {
        return;
    }
    for (ProductRequirement& line : requirements) {
        if (line.CurrentQuantity >= line.TotalQuantity || !line.Product) {
            continue;
        }
        // A null result means the player carries none of this product, so the next line gets its
        // chance.
        Product* good = stack->Pop(line.Product->ID());
        if (!good) {
            continue;
        }
        // Counted before the widget and the listeners are told, so they see the new quantity.
        // Payment reads this count, not the collector.
        ++line.CurrentQuantity;
        if (UIMultiRequirement* widget = spawnedMultiRequirement.Get()) {
            widget->UpdateList(requirements);
        }
        OnUpdateRequirements.Invoke(requirements);
        if (collector) {
            collector->Collect(good);
        }
        return;
    }
}

// The car is settled as it starts to leave: its staying time and stored order are cleared, so a
// quit during the drive-out brings back no car and pays nothing twice.
void CarCustomer::Leave(float multiplier) {
    // The timer and the phone screen can both ask for a departure; the first wins, and the order
    // is paid once.
    if (isLeaving || !isStaying) {
        return;
    }
    if (auto* gui = GUIController::Ins()) {
        gui->HideGUI(PHONE_ORDER_GUI);
    }
    engine::Debug::Log("Leave");
    OnLeaveEvent.Invoke();
    // Set before Pay, which may run its callback before it returns.
    isLeaving = true;
    spawnedMultiRequirement.Recyle();
    HideTutorial();
    // Update leaves this alone until OnDrivenOut clears isStaying, so the delay is counted from
    // the end of the drive-out.
    comeInTimeRemainning = delayComeInTime;
    const engine::Ref<CarCustomer> self(this);
    Pay(multiplier, [self] {
        if (self && self->car) {
            self->car->Leave([self] {
                if (self) {
                    self->OnDrivenOut();
                }
            });
        }
    });
    // Cleared only after Pay, which works out the amount from the order before it returns.
    stayingTimeRemaining = -1.0f;
    requirements.clear();
}

void CarCustomer::OnDrivenOut() {
    // Both flags fall together, so the state goes straight from Leaving to Waiting. The car is
    // already switched off when its goods are cleared.
    isStaying = false;
    isLeaving = false;
    if (collector) {
        collector->Clear();
    }
}

void CarCustomer::Pay(float multiplier, std::function<void()> finish) {
    const int amount = PayAmount(requirements, multiplier);
    if (Player* player = stayingPlayer.Get()) {
        // The callback goes along with the money, so ReceiveMoney decides when the car drives off.
        player->ReceiveMoney(amount, moneyPayTransform.Get(), std::move(finish));
        return;
    }
    if (DataManager* data = DataManager::Ins()) {
        data->EarnMoneyInMap(amount);
    }
    if (finish) {
        finish();
    }
}

void CarCustomer::HideTutorial() {
    if (tutorial) {
        tutorial->HideTutorial();
    }
}

CarCustomer::State CarCustomer::CurrentState() const {
    if (!isLoadedData || !IsUnlocked()) {
        return State::Locked;
    }
    // Tested before isStaying, because both flags are set during a departure.
    if (isLeaving) {
        return State::Leaving;
    }
    if (isStaying) {
        return State::Present;
    }
    return car && car->IsMoving() ? State::Arriving : State::Waiting;
}

const char* CarCustomer::StateName(State state) {
    switch (state) {
        case State::Locked:
            return "locked";
        case State::Waiting:
            return "waiting";
        case State::Arriving:
            return "arriving";
        case State::Present:
            return "present";
        case State::Leaving:
            return "leaving";
    }
    // Reached only by a value outside the enum, since each named state returns above.
    return "waiting";
}
