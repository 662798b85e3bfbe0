#pragma once

#include <functional>
#include <vector>

#include "goods/MovingObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class PackagingBoxAnimation;
class Product;

// The box a cashier desk packs a customer's goods into. Pooled; the customer carries it home,
// and when the customer is recycled the box gives its goods back to their pools (Clear) and
// is recycled in turn.
class PackagingBox : public MovingObject {
public:
    // Seconds and heights of the packing routine.
    static constexpr float PRODUCT_JUMP_SECONDS = 0.5f;
    static constexpr float PRODUCT_JUMP_HEIGHT = 5.0f;
    // The waits are doubles like the clock: 0.2f lies a hair above 0.2 s and would cost a
    // whole frame per good.
    static constexpr double SECONDS_PER_PRODUCT = 0.2;
    static constexpr double CLOSE_SECONDS = 0.5;

    // Packs the goods, the last of the list first, then closes the box and calls `finish`
    // (may be empty). The box owns the goods from here on. n goods take 0.2 * n + 0.5 s of
    // game time. A pack started while another runs replaces it (the earlier `finish` never
    // runs).
    void Pack(std::vector<Product*> products, std::function<void()> finish);
    // Every packed good back to its pool; the list is emptied.
    void Clear();

    bool IsPacking() const { return packing; }
    int PackagedCount() const { return static_cast<int>(packagedProducts.size()); }
    // The packed good at list index `index`, or null.
    Product* PackagedAt(int index) const;
    int SlotCount() const { return static_cast<int>(slots.size()); }
    engine::Transform* Slot(int index) const;
    PackagingBoxAnimation* AnimationController() const { return animationController.Get(); }

    // A box from the pool opens up again, whatever its last customer left it as.
    void OnSpawn() override;
    void Recyle() override;

    template <class R>
    static void Reflect(R& r) {
        MovingObject::Reflect(r);
        r.Field("animationController", &PackagingBox::animationController);
        r.Field("slots", &PackagingBox::slots);
    }

private:
    engine::Routine Packing(std::function<void()> finish);
    engine::Vector3 SlotLocalPosition(int index) const;

    engine::Ref<PackagingBoxAnimation> animationController;
    std::vector<engine::Ref<engine::Transform>> slots;
    std::vector<engine::Ref<Product>> packagedProducts;
    engine::Coroutine packingRoutine;
    bool packing = false;
};
