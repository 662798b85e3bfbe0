#pragma once

#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Object;
class Transform;
class World;

// Copies an object tree for World::Instantiate: every object with its tag, layer, active
// flag, local pose and components; each component's reflected fields are copied, then every
// reference that points into the original tree is re-pointed to the matching object of the
// copy. References to anything outside the tree stay as they are. Runs inside the world's
// construction, so nothing of the copy wakes before the copy is complete.
class TreeCopier {
public:
    explicit TreeCopier(World& world) : world(world) {}
    // The copy's root, at the root of the active scene.
    GameObject* Copy(const GameObject& original);

private:
    GameObject* CopyObject(const GameObject& original, Transform* parent);
    void RepointReferences();

    World& world;
    std::vector<std::pair<const Object*, Object*>> copies;  // original, copy
};

}  // namespace engine
