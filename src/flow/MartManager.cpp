/*
 * Answers where bots should go by scanning the map's lists of stations. Each query filters its
 * list by what it needs, such as being active, having goods or having room, and then picks at
 * random, by distance or by bill count, returning null when nothing qualifies. Distances are
 * measured from this object's position. The setters replace whole lists, and the queries read them
 * afresh on each call.
 */
#include "flow/MartManager.h"

#include <limits>

#include "data/DataManager.h"
#include "foundation/ListExtension.h"
#include "goods/MoneyContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "services/AudioManager.h"

using NimloExtension::ListExtension;

namespace {

template <class T>
bool IsActive(const engine::Ref<T>& candidate) {
    // The reference is tested first, since an entry may be empty.
    return candidate && candidate->GetGameObject().ActiveInHierarchy();
}

bool HasGoods(const ProductWorkPlace& place) {
    const ProductContainer* pile = place.Container();
    return pile && pile->CanPopObject();
}

int ProductIdOf(const ProductContainer* pile) {
    // A missing pile or one without product data reads as -1.
    return pile && pile->ProductData() ? pile->ProductData()->ID() : -1;
}

template <class T>
std::vector<engine::Ref<T>> ToRefs(const std::vector<T*>& objects) {
    // The iterator range builds one Ref from each raw pointer, in the same order; null pointers
    // become empty entries, which the queries skip.
    return {objects.begin(), objects.end()};
}

}  // namespace

CashierDesk* MartManager::GetNearestCashierDesk() {
    std::vector<CashierDesk*> open;
    for (const engine::Ref<CashierDesk>& desk : cashierDesks) {
        if (IsActive(desk)) {
            open.push_back(desk.Get());
        }
    }
    // Null when no desk is open, as for any empty list.
    return ListExtension::RandomElement(open);
}

CashierDesk* MartManager::GetRichestCashierDesk() {
    CashierDesk* richest = nullptr;
    int mostBills = 0;
    for (const engine::Ref<CashierDesk>& desk : cashierDesks) {
        const MoneyContainer* money = desk ? desk->GetMoneyContainer() : nullptr;
        // A missing desk or money container counts as 0 bills and so can never win.
        const int bills = money ? money->ProductCount() : 0;
        // Both comparisons are strict. With 24, 30 and 30 bills, the first desk fails the minimum,
        // the second is taken and the third does not replace it.
        if (bills > mostBills && IsActive(desk) && bills > MIN_BILLS_WORTH_ROBBING) {
            richest = desk.Get();
            mostBills = bills;
        }
    }
    return richest;
}

ProductWorkPlace* MartManager::GetOutputWorkPlace() {
    std::vector<ProductWorkPlace*> stocked;
    for (const engine::Ref<ProductWorkPlace>& place : outputWorkPlaces) {
        if (IsActive(place) && HasGoods(*place)) {
            stocked.push_back(place.Get());
        }
    }
    return ListExtension::RandomElement(stocked);
}

ProductWorkPlace* MartManager::GetNearestOutputWorkPlace() {
    ProductWorkPlace* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<ProductWorkPlace>& place : outputWorkPlaces) {
        if (!place) {
            continue;
        }
        const float distance = SquaredDistanceTo(place->WorkerSlot());
        // The best distance changes only when every test passes, so a near but empty place does
        // not hide a stocked one farther away.
        if (distance < best && IsActive(place) && HasGoods(*place)) {
            nearest = place.Get();
            best = distance;
        }
    }
    return nearest;
}

ProductWorkPlace* MartManager::GetNearestInputWorkPlace(const std::map<int, int>& IDs) {
    // Only the key matters here: an ID listed with a count of 0 still matches, unlike in the
    // overload below, which needs a count above 0.
    return NearestInputWorkPlace([&IDs](int productID) { return IDs.contains(productID); });
}

ProductWorkPlace* MartManager::GetNearestInputWorkPlace(const StackCollector& carried) {
    return NearestInputWorkPlace(
        [&carried](int productID) { return carried.CountOf(productID) > 0; });
}

// Shared by both public overloads, which differ only in the predicate. The template is defined in
// this source file, so only code here can instantiate it.
template <class TakesProduct>
ProductWorkPlace* MartManager::NearestInputWorkPlace(TakesProduct takes) {
    ProductWorkPlace* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<ProductWorkPlace>& place : inputWorkPlaces) {
        if (!place) {
            continue;
        }
        const ProductContainer* pile = place->Container();
        const float distance = SquaredDistanceTo(place->WorkerSlot());
        // The pile is checked for null before it is asked for room. A pile without product data is
        // offered to the predicate as -1.
        if (distance < best && IsActive(place) && pile && pile->CanPushProduct() &&
            takes(ProductIdOf(pile))) {
            nearest = place.Get();
            best = distance;
        }
    }
    return nearest;
}

RecyleBinWorkPlace* MartManager::FindNearestRecyleBin() {
    RecyleBinWorkPlace* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<RecyleBinWorkPlace>& place : recyleBinWorkPlaces) {
        if (!place) {
            continue;
        }
        const float distance = SquaredDistanceTo(place->WorkerSlot());
        // Strictly less than infinity, so a bin without a worker slot is never chosen; if no bin
        // has one, the result is null.
        if (distance < best) {
            nearest = place.Get();
            best = distance;
        }
    }
    return nearest;
}

StoreShelf* MartManager::GetStore(int productID) {
    for (const engine::Ref<StoreShelf>& shelf : stores) {
        // The container is tested separately because ProductIdOf gives -1 for a missing one, which
        // would otherwise match a request for -1.
        if (shelf && shelf->Container() && ProductIdOf(shelf->Container()) == productID) {
            return shelf.Get();
        }
    }
    return nullptr;
}

void MartManager::Start() {
    if (DataManager* data = DataManager::Ins()) {
        // The total is the length of the list, so empty entries count too.
        data->SetTotalMapProgress(mapIndex, static_cast<int>(unlockFeatureZones.size()));
    }
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->ChangeBGMusic(gameBGAudio);
    }
}

float MartManager::SquaredDistanceTo(const engine::Transform* slot) const {
    if (!slot) {
        return std::numeric_limits<float>::infinity();
    }
    // Squared distances sort the same way as real ones and need no square root: offsets of 3 and 4
    // on two axes give 25.
    return (slot->Position() - GetTransform().Position()).SqrMagnitude();
}

void MartManager::SetMainPlayer(Player* value) {
    player = value;
}

void MartManager::SetCashierDesks(std::vector<CashierDesk*> value) {
    cashierDesks = ToRefs(value);
}

void MartManager::SetStores(std::vector<StoreShelf*> value) {
    stores = ToRefs(value);
}

void MartManager::SetOutputWorkPlaces(std::vector<ProductWorkPlace*> value) {
    outputWorkPlaces = ToRefs(value);
}

void MartManager::SetInputWorkPlaces(std::vector<ProductWorkPlace*> value) {
    inputWorkPlaces = ToRefs(value);
}

void MartManager::SetRecyleBinWorkPlaces(std::vector<RecyleBinWorkPlace*> value) {
    recyleBinWorkPlaces = ToRefs(value);
}

void MartManager::SetUnlockFeatureZones(std::vector<UnlockFeatureZone*> value) {
    unlockFeatureZones = ToRefs(value);
}
