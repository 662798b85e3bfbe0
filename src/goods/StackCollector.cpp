/*
 * Keeps the carried goods in a list from bottom to top, while subclasses decide the capacity and
 * the slots. Collect parents a good to the carrier, sends it to the next slot by a local jump and
 * updates the full marker. Collect and the pops first drop dead entries, so that list index, live
 * count and slot agree. The pops raise the empty event only after the good has left the list.
 */
#include "goods/StackCollector.h"

#include <algorithm>

#include "bots/AnimalCatch.h"
#include "flow/GameManager.h"
#include "goods/LiveGoods.h"
#include "goods/Product.h"
#include "goods/ProductData.h"

namespace {

// A good without data counts as ID 0, so a search for 0 finds it.
int IdOf(const Product& product) {
    return product.CurrentData() ? product.CurrentData()->ID() : 0;
}

}  // namespace

void StackCollector::Start() {
    HideMaxObject();
}

int StackCollector::Count() const {
    return LiveGoods::Count(collectedObjects);
}

std::map<int, int> StackCollector::CollectedIDs() const {
    std::map<int, int> carried;
    for (const engine::Ref<Product>& product : collectedObjects) {
        if (product) {
            // emplace ignores a key that is already there: goods with IDs 4, 4 and 7 give the keys
            // 4 and 7.
            carried.emplace(IdOf(*product), 0);
        }
    }
    return carried;
}

int StackCollector::CountOf(int id) const {
    return static_cast<int>(std::ranges::count_if(
        collectedObjects,
        [id](const engine::Ref<Product>& product) { return product && IdOf(*product) == id; }));
}

Product* StackCollector::At(int index) const {
    return LiveGoods::At(collectedObjects, index);
}

void StackCollector::Collect(Product* objectToCollect) {
    if (!objectToCollect) {
        return;
    }
    DropDeadGoods();
    OnCollectObject.Invoke();
    objectToCollect->GetTransform().SetParent(&GetTransform(), true);
    // Read before the append, because the slot index is the current count; read afterwards, it
    // would leave a gap of one slot.
    const engine::Vector3 target = GetLocalPushPosition();
    collectedObjects.emplace_back(objectToCollect);
    objectToCollect->LocalJump(target, timeCollect, 1.0f);
    if (AnimalCatch* animal = objectToCollect->GetComponent<AnimalCatch>()) {
        animal->OnCatch();
    }
    if (engine::Transform* marker = maxObject.Get()) {
        // The new good is already in the list, so the marker appears as soon as it has taken the
        // last free place.
        marker->GetGameObject().SetActive(!CanCollect());
        marker->SetLocalPosition(GetMaxPosition());
    }
    Vibrate();
}

// The marker depends on CanCollect, so an override has to apply its new capacity before it calls
// this.
void StackCollector::SetUpgradeLevel(int) {
    RefreshMaxObject();
}

Product* StackCollector::Pop(int id) {
    DropDeadGoods();
    // Searches from the top down. With IDs 3, 5, 3, 8 from the bottom, Pop(3) takes index 2, and
    // ReorderObjects then moves the 8 from slot 3 to slot 2.
    for (int index = Count() - 1; index >= 0; --index) {
        Product* product = collectedObjects[index].Get();
        if (IdOf(*product) != id) {
            continue;
        }
        // Taken out before the event, so listeners already see what is left.
        collectedObjects.erase(collectedObjects.begin() + index);
        HideMaxObject();
        if (IsEmpty()) {
            OnEmptyObject.Invoke();
        }
        ReorderObjects();
        Vibrate();
        return product;
    }
    return nullptr;
}

// Needs no reordering after the removal, as the goods below the top keep their indexes.
Product* StackCollector::PopLast() {
    DropDeadGoods();
    Product* product = nullptr;
    if (!collectedObjects.empty()) {
        product = collectedObjects.back().Get();
        collectedObjects.pop_back();
    }
    HideMaxObject();
    if (IsEmpty()) {
        OnEmptyObject.Invoke();
    }
    Vibrate();
    return product;
}

std::vector<Product*> StackCollector::PopAll() {
    DropDeadGoods();
    std::vector<Product*> all;
    all.reserve(collectedObjects.size());
    for (const auto& product : collectedObjects) {
        all.push_back(product.Get());
    }
    // Cleared before the marker and the event, so both see an empty stack; the goods live on in
    // the returned list.
    collectedObjects.clear();
    RefreshMaxObject();
    OnEmptyObject.Invoke();
    return all;
}

void StackCollector::Clear() {
    std::vector<engine::Ref<Product>> carried;
    // The swap empties the stack before the first recycle, so anything that reads it meanwhile
    // sees no goods and cannot disturb this loop.
    carried.swap(collectedObjects);
    for (const auto& product : carried) {
        if (product) {
            product->Recyle();
        }
    }
}

void StackCollector::Vibrate() {
    if (canVibrate && GameManager::Ins()) {
        GameManager::Ins()->Vibrate();
    }
}

void StackCollector::RefreshMaxObject() {
    if (engine::Transform* marker = maxObject.Get()) {
        marker->GetGameObject().SetActive(!CanCollect());
    }
}

void StackCollector::HideMaxObject() {
    if (engine::Transform* marker = maxObject.Get()) {
        marker->GetGameObject().SetActive(false);
    }
}

// The goods above a dead entry move down into the gap, so the next good's slot is free.
void StackCollector::DropDeadGoods() {
    if (!LiveGoods::DropDead(collectedObjects)) {
        return;
    }
    ReorderObjects();
    RefreshMaxObject();
    // Reached only when an entry was dropped, so a stack that had no entries does not raise the
    // event again.
    if (IsEmpty()) {
        OnEmptyObject.Invoke();
    }
}
