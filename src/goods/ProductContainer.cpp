#include "goods/ProductContainer.h"

#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/Player.h"
#include "progression/TutorialFocus.h"

using engine::PlayerPrefs;

namespace {

constexpr float GENERATE_ROTATE_TIME = 0.5f;
constexpr float PUSH_JUMP_TIME = 0.5f;
constexpr float PUSH_JUMP_FORCE = 3.0f;

}  // namespace

Product* ProductContainer::At(int index) const {
    return index >= 0 && index < ProductCount() ? products[index].Get() : nullptr;
}

void ProductContainer::GenerateObject() {
    Product* product = Spawn();
    if (!product) {
        return;
    }
    product->Init(GetGenerateWorldPosition(), GetGenerateWorldRotation());
    product->WorldRotate(GetGenerateWorldRotation(), GENERATE_ROTATE_TIME);
    products.emplace_back(product);
    Save();
}

void ProductContainer::GenerateObject(engine::Transform& startPosition) {
    Product* product = Spawn();
    if (!product) {
        return;
    }
    product->Init(startPosition.Position(), startPosition.EulerAngles());
    Push(product);
}

void ProductContainer::Push(Product* objectToPush) {
    if (!objectToPush) {
        return;
    }
    if (TutorialFocus* tutorial = firstPushTutorial.Get()) {
        tutorial->HideTutorial();
    }
    objectToPush->GetTransform().SetParent(&GetTransform(), true);
    objectToPush->Jump(GetGenerateWorldPosition(), PUSH_JUMP_TIME, PUSH_JUMP_FORCE);
    objectToPush->WorldRotate(GetGenerateWorldRotation(), PUSH_JUMP_TIME);
    products.emplace_back(objectToPush);
    Save();
}

Product* ProductContainer::PopLastObject() {
    // A good destroyed under the pile (its scene going away) is skipped, not handed out.
    while (!products.empty() && !products.back()) {
        products.pop_back();
    }
    if (products.empty()) {
        return nullptr;
    }
    if (TutorialFocus* tutorial = firstPopTutorial.Get()) {
        tutorial->CheckToShow();
    }
    Product* top = products.back().Get();
    products.pop_back();
    Save();
    return top;
}

std::optional<std::vector<Product*>> ProductContainer::PopLastObjects(int desireCount) {
    if (desireCount > ProductCount()) {
        return std::nullopt;
    }
    std::vector<Product*> taken;
    for (int count = 0; count < desireCount; ++count) {
        taken.push_back(PopLastObject());
    }
    return taken;
}

void ProductContainer::ExchangeWith(StackCollector& stack) {
    if (isInput && productData && CanPushProduct()) {
        if (Product* matching = stack.Pop(productData->ID())) {
            Push(matching);
        }
    }
    if (isOutput && CanPopObject() && stack.CanCollect()) {
        stack.Collect(PopLastObject());
    }
}

void ProductContainer::Start() {
    Load();
}

void ProductContainer::OnPlayerStay(Player& player) {
    if (StackCollector* stack = player.Collector()) {
        ExchangeWith(*stack);
    }
}

void ProductContainer::Save() {
    const std::string key = SaveKey(STACK_COUNT);
    if (!key.empty()) {
        PlayerPrefs::SetInt(key, ProductCount());
    }
}

void ProductContainer::Load() {
    if (!productData) {
        engine::Debug::LogError("Pile " + GetGameObject().Path() +
                                ": productData is not set; the pile stays empty");
        return;
    }
    if (isOutput) {
        productData->SetIsUnlocked(true);
    }
    const std::string key = SaveKey(STACK_COUNT);
    const int stored = key.empty() ? 0 : PlayerPrefs::GetInt(key, 0);
    if (stored < 0) {
        engine::Debug::LogWarning("Pile " + GetGameObject().Path() + ": stored " + key + " is " +
                                  std::to_string(stored) + "; the pile starts empty");
    }
    for (int count = 0; count < stored; ++count) {
        if (!CanPushProduct()) {
            engine::Debug::LogWarning("Pile " + GetGameObject().Path() + ": stored " + key +
                                      " is " + std::to_string(stored) + ", more than it holds; " +
                                      std::to_string(count) + " goods made");
            break;
        }
        GenerateObject();
    }
}

std::string ProductContainer::SaveKey(const char* prefix) {
    DataIdentifier* identity = Identifier();
    if (identity && !identity->UniqueID().empty()) {
        return prefix + identity->UniqueID();
    }
    if (!missingIdentityLogged) {
        missingIdentityLogged = true;
        engine::Debug::LogError("Pile " + GetGameObject().Path() +
                                ": no DataIdentifier with a UniqueID; its goods are not saved");
    }
    return {};
}

Product* ProductContainer::Spawn() {
    if (!productData) {
        return nullptr;
    }
    return productData->GenerateObject(&GetTransform());
}
