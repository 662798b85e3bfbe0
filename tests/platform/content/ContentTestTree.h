/*
 * Gives content tests a temporary folder of files and a matching set of types. ContentTree writes
 * path-and-text pairs under a fresh directory, which lives as long as the object does. The asset
 * and component types list their fields through Reflect, and TestRegistry registers them next to
 * the engine's own types. A test can thus describe content as text and check what is made of it
 * through these fields.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/UniqueId.h"

namespace content_test {

// A content folder under /tmp written by the test, removed with everything in it afterwards.
class ContentTree {
public:
    using Files = std::map<std::string, std::string>;

    // Also takes a braced list of files directly: ContentTree tree({{"scenes/S.json", "..."}}).
    explicit ContentTree(std::initializer_list<Files::value_type> files)
        : ContentTree(Files(files)) {}
    explicit ContentTree(const Files& files = {}) {
        std::string pattern = "/tmp/cornermart-content-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // afterwards holds the real directory name.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        root = pattern;
        for (const auto& [path, text] : files) {
            Write(path, text);
        }
    }
    ~ContentTree() {
        std::error_code ignored;
        // The error_code overload reports file system errors through its argument; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(root, ignored);
    }
    // Each tree owns its directory, so a copy would delete the files while the other object still
    // used them.
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    const std::filesystem::path& Root() const { return root; }

    void Write(const std::string& path, const std::string& text) const {
        // An ofstream creates no folders, so the parents come first: "scenes/S.json" needs scenes.
        // The path must be relative, because an absolute one would replace root.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& path) const {
        std::ifstream in(root / path, std::ios::binary);
        // A file that could not be opened yields no characters, so it reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path root;
};

class Product : public engine::Asset {
public:
    int price = 0;
    engine::Ref<engine::GameObject> model;

    template <class R>
    static void Reflect(R& r) {
        r.Field("price", &Product::price);
        r.Field("model", &Product::model);
    }
};

// A pile of goods that may point at the next pile; counts its Awakes so a test can tell
// whether the world woke it.
class Pile : public engine::Behaviour {
public:
    int count = 0;
    engine::Ref<Pile> next;
    int awakened = 0;

    void Awake() override { ++awakened; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("count", &Pile::count);
        r.Field("next", &Pile::next);
    }
};

class Shelf : public engine::Behaviour {
public:
    engine::Ref<Pile> pile;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<engine::GameObject> prefab;
    Product* product = nullptr;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("pile", &Shelf::pile);
        r.Field("spawnPoint", &Shelf::spawnPoint);
        r.Field("prefab", &Shelf::prefab);
        r.Field("product", &Shelf::product);
    }
};

// A savable object's identity, shaped like the game's.
class SaveId : public engine::Behaviour {
public:
    engine::UniqueId id;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("UniqueID", &SaveId::id);
    }
};

// The lambda fills the registry on the first call, and later calls return the same const object,
// so tests share it without being able to change it.
inline const engine::TypeRegistry& TestRegistry() {
    static const engine::TypeRegistry registry = [] {
        engine::TypeRegistry types;
        engine::RegisterEngineTypes(types);
        types.RegisterComponent<Pile>();
        types.RegisterComponent<Shelf>();
        types.RegisterComponent<SaveId>();
        types.RegisterAsset<Product>();
        return types;
    }();
    return registry;
}

}  // namespace content_test
