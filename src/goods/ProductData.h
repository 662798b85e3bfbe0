#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/VectorSprite.h"

class Product;

// One kind of good (or the money bill), authored once as content. Stacks, shelves, orders and
// the catalogue compare goods by ID; the only run-time state, whether customers may ask for
// it yet, lives in the save under that ID.
class ProductData : public engine::Asset {
public:
    ProductData();
    ~ProductData() override;
    ProductData(const ProductData&) = delete;
    ProductData& operator=(const ProductData&) = delete;

    // The loaded definition with that ID, or null: stored records name products by ID.
    static ProductData* FindByID(int id);

    int ID() const { return id; }
    void SetID(int value) { id = value; }
    // Coins a customer pays for one item.
    int Price() const { return price; }
    void SetPrice(int value) { price = value; }
    // May be null: the displays then show no icon.
    engine::VectorSprite* Avatar() const { return avatar; }
    void SetAvatar(engine::VectorSprite* value) { avatar = value; }
    Product* Prefab() const;
    void SetPrefab(Product* value);

    // Read from and written to the save at once; false until an output pile of it loads.
    bool IsUnlocked() const;
    void SetIsUnlocked(bool value);

    // A pooled copy of Prefab attached to `parent` at local position zero, with this data.
    // Null (and one log line naming the asset) without a prefab or an object pool.
    Product* GenerateObject(engine::Transform* parent);

    template <class R>
    static void Reflect(R& r) {
        r.Field("ID", &ProductData::id);
        r.Field("Price", &ProductData::price);
        r.Field("Avatar", &ProductData::avatar);
        r.Field("Prefab", &ProductData::prefab).Required();
    }

private:
    int id = 0;
    int price = 0;
    engine::VectorSprite* avatar = nullptr;
    engine::Ref<Product> prefab;
};
