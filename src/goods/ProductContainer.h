#pragma once

#include <optional>
#include <vector>

#include "data/SavableObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "player/IPlayerStayTrigger.h"

class Product;
class ProductData;
class StackCollector;
class TutorialFocus;

// A pile of one kind of good at a fixed place of the mart: a machine's input or output tray,
// the goods of a shelf, a car's load, a desk's money. Last in, first out. It remembers only
// how many goods it holds ("STACK_COUNT_" + its unique id, written after every change) and
// makes them again from productData when its scene loads.
//
// While the player stands in it, each physics step moves at most one good each way: a
// matching good from the player's stack onto an input pile, the top good of an output pile
// into the player's stack.
class ProductContainer : public SavableObject, public IPlayerStayTrigger {
public:
    static constexpr const char* STACK_COUNT = "STACK_COUNT_";

    bool CanPopObject() const { return ProductCount() > 0; }
    ::ProductData* ProductData() const { return productData; }
    void SetProductData(::ProductData* value) { productData = value; }
    bool IsOutput() const { return isOutput; }
    bool IsInput() const { return isInput; }
    int ProductCount() const { return static_cast<int>(products.size()); }
    // The good at pile index `index` (0 = bottom), or null.
    Product* At(int index) const;

    // Makes one good right in the next slot, growing in.
    void GenerateObject();
    // Makes one good at `startPosition` and lets it jump onto the pile.
    void GenerateObject(engine::Transform& startPosition);
    // Puts an existing good on top with a jump.
    void Push(Product* objectToPush);
    // The top good; null, and nothing saved, on an empty pile. The caller owns it.
    Product* PopLastObject();
    // `desireCount` goods, top first, only when that many are there; otherwise none is taken.
    std::optional<std::vector<Product*>> PopLastObjects(int desireCount);

    // One step of the exchange with a carried stack (what OnPlayerStay does with the
    // player's): at most one good each way.
    void ExchangeWith(StackCollector& stack);

    // Overridable, in slot order.
    // Where the next good goes (the slot of index = current count).
    virtual engine::Vector3 GetGenerateWorldPosition() const = 0;
    virtual engine::Vector3 GetGenerateWorldRotation() const = 0;
    virtual bool CanPushProduct() const = 0;
    virtual void SetMaxCapcity(int capcity) = 0;  // sic: the game's spelling
    // Rebuilds the pile from the save.
    void Start() override;
    void OnPlayerStay(Player& player) override;
    virtual void Save();
    virtual void Load();

    template <class R>
    static void Reflect(R& r) {
        SavableObject::Reflect(r);
        r.Field("productData", &ProductContainer::productData).Required();
        r.Field("isOutput", &ProductContainer::isOutput);
        r.Field("isInput", &ProductContainer::isInput);
        r.Field("firstPopTutorial", &ProductContainer::firstPopTutorial);
        r.Field("firstPushTutorial", &ProductContainer::firstPushTutorial);
    }

protected:
    // The save key of this pile, or empty (with one log line) when it has no identity.
    std::string SaveKey(const char* prefix);

private:
    Product* Spawn();

    ::ProductData* productData = nullptr;
    bool isOutput = false;
    bool isInput = false;
    engine::Ref<TutorialFocus> firstPopTutorial;
    engine::Ref<TutorialFocus> firstPushTutorial;
    std::vector<engine::Ref<Product>> products;
    bool missingIdentityLogged = false;
};
