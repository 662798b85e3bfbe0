#include "goods/StackCollector.h"

#include "bots/AnimalCatch.h"
#include "flow/GameManager.h"
#include "goods/Product.h"
#include "goods/ProductData.h"

namespace {

int IdOf(const Product& product) {
    return product.CurrentData() ? product.CurrentData()->ID() : 0;
}

}  // namespace

void StackCollector::Start() {
    HideMaxObject();
}

std::map<int, int> StackCollector::CollectedIDs() const {
    std::map<int, int> carried;
    for (const auto& [id, count] : collectedIDs) {
        if (count >= 1) {
            carried.emplace(id, 0);
        }
    }
    return carried;
}

int StackCollector::CountOf(int id) const {
    auto found = collectedIDs.find(id);
    return found == collectedIDs.end() ? 0 : found->second;
}

Product* StackCollector::At(int index) const {
    return index >= 0 && index < Count() ? collectedObjects[index].Get() : nullptr;
}

void StackCollector::Collect(Product* objectToCollect) {
    if (!objectToCollect) {
        return;
    }
    OnCollectObject.Invoke();
    objectToCollect->GetTransform().SetParent(&GetTransform(), true);
    const engine::Vector3 target = GetLocalPushPosition();
    collectedObjects.emplace_back(objectToCollect);
    objectToCollect->LocalJump(target, timeCollect, 1.0f);
    if (AnimalCatch* animal = objectToCollect->GetComponent<AnimalCatch>()) {
        animal->OnCatch();
    }
    if (engine::Transform* marker = maxObject.Get()) {
        marker->GetGameObject().SetActive(!CanCollect());
        marker->SetLocalPosition(GetMaxPosition());
    }
    ++collectedIDs[IdOf(*objectToCollect)];
    Vibrate();
}

void StackCollector::SetUpgradeLevel(int) {
    RefreshMaxObject();
}

Product* StackCollector::Pop(int id) {
    for (int index = Count() - 1; index >= 0; --index) {
        Product* product = collectedObjects[index].Get();
        if (!product || IdOf(*product) != id) {
            continue;
        }
        collectedObjects.erase(collectedObjects.begin() + index);
        HideMaxObject();
        // Counted out before the event, so listeners already see what is left.
        CountOut(*product);
        if (IsEmpty()) {
            OnEmptyObject.Invoke();
        }
        ReorderObjects();
        Vibrate();
        return product;
    }
    return nullptr;
}

Product* StackCollector::PopLast() {
    Product* product = nullptr;
    if (!collectedObjects.empty()) {
        product = collectedObjects.back().Get();
        collectedObjects.pop_back();
    }
    HideMaxObject();
    if (product) {
        CountOut(*product);
    }
    if (IsEmpty()) {
        OnEmptyObject.Invoke();
    }
    Vibrate();
    return product;
}

std::vector<Product*> StackCollector::PopAll() {
    std::vector<Product*> all;
    all.reserve(collectedObjects.size());
    for (const auto& product : collectedObjects) {
        if (product) {
            all.push_back(product.Get());
        }
    }
    collectedObjects.clear();
    collectedIDs.clear();
    RefreshMaxObject();
    OnEmptyObject.Invoke();
    return all;
}

void StackCollector::Clear() {
    std::vector<engine::Ref<Product>> carried;
    carried.swap(collectedObjects);
    collectedIDs.clear();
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

void StackCollector::CountOut(const Product& product) {
    auto found = collectedIDs.find(IdOf(product));
    if (found != collectedIDs.end() && --found->second <= 0) {
        collectedIDs.erase(found);
    }
}
