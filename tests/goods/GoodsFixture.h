#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "data/DataManager.h"
#include "foundation/PoolObjects.h"
#include "goods/DynamicPositionsCollector.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace goods_test {

constexpr double FRAME = 1.0 / 60.0;

// A world with an empty in-memory save, the object pool and the progress store, as the splash
// scene gives every map. The save is declared first so it outlives the world's objects.
class GoodsWorld {
public:
    GoodsWorld() {
        engine::PlayerPrefs::Use(store.get());
        engine::GameObject* kit = world.CreateGameObject("Kit");
        world.DontDestroyOnLoad(*kit);
        pool = kit->AddComponent<NimloExtension::Common::PoolObjects>();
        data = kit->AddComponent<DataManager>();
    }

    void Run(double seconds) {
        for (double elapsed = 0; elapsed < seconds - 1e-9; elapsed += FRAME) {
            world.Frame(FRAME);
        }
    }

    // A good template with a model child, as the product prefabs are built.
    Product* MakeTemplate(const std::string& name) {
        engine::GameObject* root = world.CreateTemplateObject(name);
        Product* product = root->AddComponent<Product>();
        engine::GameObject* model = world.CreateTemplateObject("Model", &root->GetTransform());
        product->SetMainRender(&model->GetTransform());
        return product;
    }

    std::unique_ptr<ProductData> MakeData(int id, Product* prefab) {
        auto data = std::make_unique<ProductData>();
        data->SetID(id);
        data->SetPrefab(prefab);
        return data;
    }

    // A carried stack of one column: slots 0.5 apart upward from (0, 1, 0), the full marker
    // 0.2 above the column; `capacity` goods.
    DynamicPositionsCollector* MakeStack(int capacity);

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::World world{engine::WorldSettings{.sceneLoadFrames = 1}};
    NimloExtension::Common::PoolObjects* pool = nullptr;
    DataManager* data = nullptr;
};

// GoodsWorld with the shipped content as its scenes, templates and assets.
class ContentWorld : public GoodsWorld {
public:
    ContentWorld() { world.Scenes().SetSource(&library); }

    void Load(const std::string& scene) {
        auto operation = world.Scenes().LoadSceneAsync(scene);
        ASSERT_TRUE(operation);
        for (int frame = 0; frame < 30 && !operation->IsDone(); ++frame) {
            world.Frame(FRAME);
        }
        ASSERT_TRUE(operation->IsDone());
        world.Frame(FRAME);  // the first frame of the scene's objects: piles load
    }

    template <class T>
    T* Find(const std::string& path) {
        engine::GameObject* object = world.FindByPath(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    ProductData* Asset(const std::string& path) { return library.FindAsset<ProductData>(path); }

    engine::ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world};
};

}  // namespace goods_test
