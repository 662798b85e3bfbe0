#pragma once

#include <algorithm>
#include <vector>

#include "goods/Product.h"
#include "platform/core/Ref.h"

// The goods of a stack or a pile as they stand: a good destroyed outside the pool leaves a dead
// entry behind, which is neither counted nor handed out, and is dropped at the next change.
class LiveGoods {
public:
    using List = std::vector<engine::Ref<Product>>;

    static int Count(const List& goods) {
        return static_cast<int>(std::ranges::count_if(goods, IsLive));
    }

    // The index-th live good, bottom first; null past the last.
    static Product* At(const List& goods, int index) {
        for (const engine::Ref<Product>& product : goods) {
            if (product && index-- == 0) {
                return product.Get();
            }
        }
        return nullptr;
    }

    // Removes the dead entries; true when there were any (the goods above have a new index).
    static bool DropDead(List& goods) {
        return std::erase_if(goods, [](const engine::Ref<Product>& product) { return !product; }) >
               0;
    }

private:
    static bool IsLive(const engine::Ref<Product>& product) { return bool(product); }
};
