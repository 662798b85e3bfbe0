#pragma once

#include <vector>

#include "foundation/Service.h"
#include "goods/ProductData.h"
#include "platform/core/Ref.h"
#include "stations/StoreShelf.h"
#include "vehicles/ProductRequirement.h"

// The map's product catalogue: which goods exist, which are unlocked, and random car orders.
class ProductsManager : public NimloExtension::Common::Service {
public:
    // The most lines a car order has.
    static constexpr int MAX_CAR_ORDER_PRODUCTS = 5;

    // Every unlocked entry, in catalogue order.
    std::vector<ProductData*> GetAvailableProducts() const;
    // The first entry with that ID, or null.
    ProductData* GetPrefabByID(int objectID) const;
    // 2 to 5 distinct unlocked products, 3 or 4 of each; empty with one unlocked product or none.
    std::vector<ProductRequirement> GetCarOrders() const;

    void SetProductDatas(std::vector<ProductData*> value) { productDatas = std::move(value); }
    // The map's shelves, kept for tools; no question of the catalogue reads them.
    const std::vector<engine::Ref<StoreShelf>>& StoreShelfs() const { return storeShelfs; }

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("productDatas", &ProductsManager::productDatas);
        r.Field("storeShelfs", &ProductsManager::storeShelfs);
    }

private:
    std::vector<ProductData*> productDatas;
    std::vector<engine::Ref<StoreShelf>> storeShelfs;  // sic: the game's field name
};
