/*
 * Looks up goods in the map's product list and draws random car orders from the unlocked ones.
 * Empty entries in the list are skipped.
 */
#include "flow/ProductsManager.h"

#include <algorithm>

#include "platform/core/Random.h"

std::vector<ProductData*> ProductsManager::GetAvailableProducts() const {
    std::vector<ProductData*> available;
    for (ProductData* product : productDatas) {
        if (product && product->IsUnlocked()) {
            available.push_back(product);
        }
    }
    return available;
}

ProductData* ProductsManager::GetPrefabByID(int objectID) const {
    for (ProductData* product : productDatas) {
        if (product && product->ID() == objectID) {
            return product;
        }
    }
    return nullptr;
}

std::vector<ProductRequirement> ProductsManager::GetCarOrders() const {
    std::vector<ProductData*> available = GetAvailableProducts();
    const int count = static_cast<int>(available.size());
    if (count <= 1) {
        return {};
    }
    // The upper bound is exclusive, so 7 unlocked products give a draw from 2 to 7, and a 6 or 7
    // is cut to 5.
    const int kinds = std::min(engine::Random::Range(2, count + 1), MAX_CAR_ORDER_PRODUCTS);
    std::vector<ProductRequirement> order;
    for (int i = 0; i < kinds; ++i) {
        const int index = engine::Random::Range(0, static_cast<int>(available.size()));
        ProductData* product = available[static_cast<std::size_t>(index)];
        // Removing the drawn product from this local list keeps the order's products distinct;
        // kinds never exceeds count, so the list cannot run out.
        available.erase(available.begin() + index);
        order.push_back(ProductRequirement{product, 0, engine::Random::Range(3, 5)});
    }
    return order;
}
