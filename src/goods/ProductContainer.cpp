/*
 * Keeps a pile as a list of drawn goods plus a plain number of held ones, and counts it as the sum
 * of both. Goods come in through GenerateObjects and Push, which draw until DrawLimit and hold the
 * rest, and leave through PopLastObject, held ones first. Those paths drop dead entries before
 * they touch the list, because the next slot is worked out from the live count, and finish by
 * saving the total. Load feeds the stored total back through GenerateObjects.
 */
#include "goods/ProductContainer.h"

#include <limits>

#include "goods/LiveGoods.h"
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
// Used for both the jump and the turn of a pushed good, so it lands and stops turning together.
constexpr float PUSH_JUMP_TIME = 0.5f;
constexpr float PUSH_JUMP_FORCE = 3.0f;

}  // namespace

int ProductContainer::ProductCount() const {
    return DrawnCount() + heldCount;
}

int ProductContainer::DrawnCount() const {
    return LiveGoods::Count(products);
}

Product* ProductContainer::At(int index) const {
    return LiveGoods::At(products, index);
}

void ProductContainer::GenerateObject() {
    GenerateObjects(1);
}

// A good that cannot be made (its template is gone) is held rather than lost: the count stays
// the truth.
void ProductContainer::GenerateObjects(int count) {
    if (count <= 0) {
        return;
    }
    // Must come before a slot is chosen. With three entries and the middle one dead, the live
    // count is 2, so the next good would get slot 2, where the top good still stands.
    DropDeadGoods();
    int made = 0;
    // DrawnCount grows with each pass, as DrawInNextSlot appends. With a limit of 20, 18 drawn and
    // a count of 5, two goods are drawn and the other three go to Hold.
    for (; made < count && DrawnCount() < DrawLimit(); ++made) {
        Product* product = Spawn();
        if (!product) {
            break;
        }
        DrawInNextSlot(*product);
    }
    Hold(count - made);
    Save();
}

void ProductContainer::GenerateObject(engine::Transform& startPosition) {
    Product* product = Spawn();
    if (!product) {
        return;
    }
    // Init comes first because it sets the place the jump starts from. A failed spawn leaves the
    // count as it was, whereas GenerateObjects holds what it cannot make.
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
    DropDeadGoods();
    objectToPush->GetTransform().SetParent(&GetTransform(), true);
    if (DrawnCount() < DrawLimit()) {
        // The target is read before the good is appended: with four drawn it is slot 4, while
        // after the append it would already be slot 5.
        objectToPush->Jump(GetGenerateWorldPosition(), PUSH_JUMP_TIME, PUSH_JUMP_FORCE);
        products.emplace_back(objectToPush);
    } else {
        // Counted at once; the good itself lands on top of the drawn ones and goes back to its
        // pool.
        const engine::Ref<Product> landing(objectToPush);
        // The captured Ref tests false if the good is destroyed in flight, and the callback then
        // does nothing. The count does not wait for the landing, since Hold runs right after the
        // jump starts.
        objectToPush->Jump(GetGenerateWorldPosition(), PUSH_JUMP_TIME, PUSH_JUMP_FORCE, [landing] {
            if (landing) {
                landing->Recyle();
            }
        });
        Hold(1);
    }
    objectToPush->WorldRotate(GetGenerateWorldRotation(), PUSH_JUMP_TIME);
    Save();
}

// Held goods first: the drawn ones stand for the bottom of the pile.
Product* ProductContainer::PopLastObject() {
    DropDeadGoods();
    Product* top = heldCount > 0 ? TakeHeld() : nullptr;
    // Also reached when goods are held but none can be spawned: the drawn top is given out instead
    // and the held count stays.
    if (!top && !products.empty()) {
        top = products.back().Get();
        products.pop_back();
    }
    if (!top) {
        return nullptr;
    }
    if (TutorialFocus* tutorial = firstPopTutorial.Get()) {
        tutorial->CheckToShow();
    }
    Save();
    return top;
}

// The count is checked before the first pop, so a refusal leaves the pile and its save untouched.
// A count of zero gives an empty list, not nullopt. Each pop saves on its own, and a null pop is
// left out of the list.
std::optional<std::vector<Product*>> ProductContainer::PopLastObjects(int desireCount) {
    if (desireCount > ProductCount()) {
        return std::nullopt;
    }
    std::vector<Product*> taken;
    for (int count = 0; count < desireCount; ++count) {
        if (Product* product = PopLastObject()) {
            taken.push_back(product);
        }
    }
    return taken;
}

void ProductContainer::ExchangeWith(StackCollector& stack) {
    // Room is tested before the stack gives anything up, so a popped good always has a pile to go
    // to. The input half runs first.
    if (isInput && productData && CanPushProduct()) {
        if (Product* matching = stack.Pop(productData->ID())) {
            Push(matching);
        }
    }
    // CanCollect has to be tested here because Collect does not test it. Should the pop still
    // return null, Collect ignores it.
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
    const std::string_view key = SaveKey(STACK_COUNT);
    if (!key.empty()) {
        PlayerPrefs::SetInt(key, ProductCount());
    }
}

// Expects an empty pile, since the stored number is added to whatever is already there. The kind
// is unlocked before the save is read, so an output pile unlocks it even when nothing is stored.
// GenerateObjects then writes the count back; a zero or negative count writes nothing.
void ProductContainer::Load() {
    if (!productData) {
        engine::Debug::LogError("Pile " + GetGameObject().Path() +
                                ": productData is not set; the pile stays empty");
        return;
    }
    if (isOutput) {
        productData->SetIsUnlocked(true);
    }
    const std::string_view key = SaveKey(STACK_COUNT);
    const int stored = key.empty() ? 0 : PlayerPrefs::GetInt(key, 0);
    if (stored < 0) {
        engine::Debug::LogWarning("Pile " + GetGameObject().Path() + ": stored " +
                                  std::string(key) + " is " + std::to_string(stored) +
                                  "; the pile starts empty");
        return;
    }
    // A count above today's capacity too: those goods stay, and the pile takes no more until
    // it is below its capacity again.
    GenerateObjects(stored);
}

std::string_view ProductContainer::SaveKey(const char* prefix) {
    DataIdentifier* identity = Identifier();
    if (identity && !identity->UniqueID().empty()) {
        return saveKey.Of(prefix, identity->UniqueID());
    }
    // Every save asks for the key, so the flag keeps a pile without identity from logging at each
    // change.
    if (!missingIdentityLogged) {
        missingIdentityLogged = true;
        engine::Debug::LogError("Pile " + GetGameObject().Path() +
                                ": no DataIdentifier with a UniqueID; its goods are not saved");
    }
    return {};
}

// Init writes the angles as local ones, so under a turned pile the good starts off and the tween
// brings it to the world rotation. With the pile at 90 degrees and 90 wanted, it starts at 180 and
// turns back to 90. The append comes last because the slot is taken from the live count.
void ProductContainer::DrawInNextSlot(Product& product) {
    product.Init(GetGenerateWorldPosition(), GetGenerateWorldRotation());
    product.WorldRotate(GetGenerateWorldRotation(), GENERATE_ROTATE_TIME);
    products.emplace_back(&product);
}

void ProductContainer::Hold(int count) {
    if (count <= 0) {
        return;
    }
    // Subtracting from the maximum avoids the overflow that adding first could cause. At
    // 2147483600 goods the room is 47, so a count of 100 adds 47 and reports 53 as not counted.
    const int room = std::numeric_limits<int>::max() - ProductCount();
    if (count > room) {
        engine::Debug::LogWarning("Pile " + GetGameObject().Path() + " holds " +
                                  std::to_string(std::numeric_limits<int>::max()) +
                                  " goods, as many as it can count; " +
                                  std::to_string(count - room) + " more are not counted");
        count = room;
    }
    heldCount += count;
}

// Made where the next drawn good would stand, so it leaves from the top of the pile.
Product* ProductContainer::TakeHeld() {
    Product* product = Spawn();
    if (!product) {
        return nullptr;
    }
    // Lowered only once the good exists, so a failed spawn loses nothing. The caller has already
    // checked that heldCount is above zero.
    --heldCount;
    product->Init(GetGenerateWorldPosition(), GetGenerateWorldRotation());
    return product;
}

void ProductContainer::DropDeadGoods() {
    if (!LiveGoods::DropDead(products)) {
        return;
    }
    // Only live entries are left here, so they are used without a null test. Each good is set to
    // the slot of its new index.
    for (int index = 0; index < static_cast<int>(products.size()); ++index) {
        products[index]->SetPosition(SlotWorldPosition(index));
    }
}

Product* ProductContainer::Spawn() {
    if (!productData) {
        return nullptr;
    }
    return productData->GenerateObject(&GetTransform());
}
