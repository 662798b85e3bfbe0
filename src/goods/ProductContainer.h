#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/PrefixedKey.h"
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
//
// A pile draws at most DrawLimit goods; the rest are held as a count on top of them, given
// out first and made only when taken, so a pile of a million bills costs a number. Counts
// (ProductCount, the save) always see the whole pile. A good destroyed outside the pool leaves
// a dead entry, which no count sees and no pop hands out.
class ProductContainer : public SavableObject, public IPlayerStayTrigger {
public:
    static constexpr const char* STACK_COUNT = "STACK_COUNT_";

    bool CanPopObject() const { return ProductCount() > 0; }
    ::ProductData* ProductData() const { return productData; }
    void SetProductData(::ProductData* value) { productData = value; }
    bool IsOutput() const { return isOutput; }
    bool IsInput() const { return isInput; }
    // Every good of the pile, drawn and held.
    int ProductCount() const;
    // The goods standing on the pile as objects.
    int DrawnCount() const;
    // The drawn good at index `index` (0 = bottom), or null.
    Product* At(int index) const;

    // Makes one good right in the next slot, growing in.
    void GenerateObject();
    // Makes `count` goods at once, as loading does: drawn up to the limit, the rest held.
    void GenerateObjects(int count);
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
    // Where the next good goes (the slot of index = DrawnCount).
    engine::Vector3 GetGenerateWorldPosition() const { return SlotWorldPosition(DrawnCount()); }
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

    // How many goods stand on the pile as objects at most; beyond it they are held.
    virtual int DrawLimit() const = 0;
    // Where the drawn good of index `index` stands.
    virtual engine::Vector3 SlotWorldPosition(int index) const = 0;

protected:
    // The save key of this pile, or empty (with one log line) when it has no identity. It reads
    // as the key until the next call.
    std::string_view SaveKey(const char* prefix);

private:
    Product* Spawn();
    // A new good placed in the next slot, not yet saved.
    void DrawInNextSlot(Product& product);
    // Counts `count` more goods as held; a count that int cannot hold is kept at its largest.
    void Hold(int count);
    // A held good made real on top of the pile, or null when none is held.
    Product* TakeHeld();
    // Drops the entries of destroyed goods, moving the goods above down into the gap.
    void DropDeadGoods();

    ::ProductData* productData = nullptr;
    bool isOutput = false;
    bool isInput = false;
    engine::Ref<TutorialFocus> firstPopTutorial;
    engine::Ref<TutorialFocus> firstPushTutorial;
    std::vector<engine::Ref<Product>> products;
    int heldCount = 0;  // [Limit: >= 0, ProductCount <= INT_MAX]
    bool missingIdentityLogged = false;
    PrefixedKey saveKey;
};
