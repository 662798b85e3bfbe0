#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// How the console names game objects: by the unique id of a DataIdentifier on the object (32
// lowercase hexadecimal digits, as content and the save write it) or by its path from the
// scene root, "Buy Zones/Bread Shelf Zone". A name shaped like a unique id is looked up as
// one first, so an object that happens to be named so is still found by path.
class NamedObjects {
public:
    explicit NamedObjects(const engine::World& world) : world(world) {}

    // The object, inactive ones included, or null with `error` saying what was not found.
    engine::GameObject* Find(std::string_view name, std::string& error) const;

private:
    engine::GameObject* WithUniqueId(std::string_view id) const;

    const engine::World& world;
};
