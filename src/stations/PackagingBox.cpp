#include "stations/PackagingBox.h"

#include <utility>

#include "goods/Product.h"
#include "stations/PackagingBoxAnimation.h"

void PackagingBox::Pack(std::vector<Product*> products, std::function<void()> finish) {
    if (packing) {
        StopCoroutine(packingRoutine);
    }
    packagedProducts.clear();
    for (Product* product : products) {
        if (product) {
            packagedProducts.emplace_back(product);
        }
    }
    packing = true;
    packingRoutine = StartCoroutine(Packing(std::move(finish)));
}

// Timeline for n goods (game time from the call):
//   t = 0            the last good jumps into slot 0 (0.5 s flight, height 5)
//   t = 0.2 * k      the k-th good from the end jumps into slot k mod slot count
//   t = 0.2 * n      the lid closes ("StopProduction")
//   t = 0.2 * n + 0.5  finish
// An empty box closes at once and finishes 0.5 s later.
engine::Routine PackagingBox::Packing(std::function<void()> finish) {
    int slot = 0;
    const int count = PackagedCount();
    for (int index = count - 1; index >= 0; --index) {
        if (Product* product = packagedProducts[index].Get()) {
            product->GetTransform().SetParent(&GetTransform());
            product->LocalJump(SlotLocalPosition(slot), PRODUCT_JUMP_SECONDS, PRODUCT_JUMP_HEIGHT);
        }
        // More goods than slots share slots, from slot 0 again.
        slot = SlotCount() > 0 ? (slot + 1) % SlotCount() : 0;
        co_await engine::WaitForSeconds(SECONDS_PER_PRODUCT);
    }
    if (PackagingBoxAnimation* animation = animationController.Get()) {
        animation->Close();
    }
    co_await engine::WaitForSeconds(CLOSE_SECONDS);
    packing = false;
    if (finish) {
        finish();
    }
}

void PackagingBox::Clear() {
    for (const engine::Ref<Product>& product : packagedProducts) {
        if (Product* alive = product.Get()) {
            alive->Recyle();
        }
    }
    packagedProducts.clear();
}

Product* PackagingBox::PackagedAt(int index) const {
    if (index < 0 || index >= PackagedCount()) {
        return nullptr;
    }
    return packagedProducts[index].Get();
}

engine::Transform* PackagingBox::Slot(int index) const {
    if (index < 0 || index >= SlotCount()) {
        return nullptr;
    }
    return slots[index].Get();
}

void PackagingBox::OnSpawn() {
    MovingObject::OnSpawn();
    packing = false;
    if (PackagingBoxAnimation* animation = animationController.Get()) {
        animation->ResetOpen();
    }
}

void PackagingBox::Recyle() {
    // Recycling deactivates the box, which ends a packing routine still running.
    packing = false;
    MovingObject::Recyle();
}

// A box without slots (or with a slot gone) lays goods at its own origin.
engine::Vector3 PackagingBox::SlotLocalPosition(int index) const {
    const engine::Transform* slot = Slot(index);
    return slot ? slot->LocalPosition() : engine::Vector3::Zero();
}
