/*
 * Keeps a list of the living product definitions, which lets a stored ID be turned back into its
 * definition. Each one enters the list in its constructor and leaves it in its destructor, so a
 * lookup cannot return a destroyed one. The unlocked flag goes straight to the preferences, and
 * goods are drawn from the shared object pool.
 */
#include "goods/ProductData.h"

#include <string>
#include <vector>

#include "data/PrefsKeys.h"
#include "foundation/PoolObjects.h"
#include "foundation/PrefsExtension.h"
#include "goods/Product.h"
#include "platform/core/Debug.h"

using NimloExtension::Common::PoolObjects;
using NimloExtension::Common::PrefsExtension;

namespace {

// The ID is part of the key, so a product whose ID changes no longer finds its stored flag.
std::string UnlockedKey(int id) {
    return PrefsKeys::IS_UNLOCK_PRODUCT + std::to_string(id);
}

}  // namespace

namespace {

// Every definition alive, in load order; the content library owns them.
std::vector<ProductData*>& LoadedDefinitions() {
    // Built on first use, so it is ready for the first definition whenever that is constructed.
    static std::vector<ProductData*> definitions;
    return definitions;
}

}  // namespace

ProductData::ProductData() {
    LoadedDefinitions().push_back(this);
}

ProductData::~ProductData() {
    std::erase(LoadedDefinitions(), this);
}

// If two definitions share an ID, the one loaded first wins.
ProductData* ProductData::FindByID(int id) {
    for (ProductData* definition : LoadedDefinitions()) {
        if (definition->ID() == id) {
            return definition;
        }
    }
    return nullptr;
}

Product* ProductData::Prefab() const { return prefab.Get(); }

void ProductData::SetPrefab(Product* value) { prefab = value; }

bool ProductData::IsUnlocked() const {
    return PrefsExtension::GetBool(UnlockedKey(id), false);
}

void ProductData::SetIsUnlocked(bool value) {
    PrefsExtension::SetBool(UnlockedKey(id), value);
}

Product* ProductData::GenerateObject(engine::Transform* parent) {
    Product* prefabProduct = prefab.Get();
    PoolObjects* pool = PoolObjects::Ins();
    if (!prefabProduct || !pool) {
        engine::Debug::LogError("Product " + Path() + " (ID " + std::to_string(id) +
                                "): cannot make a good: " +
                                (prefabProduct ? "no object pool has started" : "no Prefab"));
        return nullptr;
    }
    Product* product = pool->SpawnObject<Product>(prefabProduct, parent);
    return product ? product->SetData(this) : nullptr;
}
