#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace engine {

// Walkable floor for the navigation bake: the top of a box in the object's space. The mesh
// is baked from the surfaces that are active and enabled at bake time (scene loaded, or
// NavMeshWorld::Bake); changing them later needs a new bake.
class NavMeshSurface : public Behaviour {
public:
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value; }
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { size = value; }

    // Makes sure the world's navigation follows the scene load that brings this surface.
    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("center", &NavMeshSurface::center);
        r.Field("size", &NavMeshSurface::size);
    }

private:
    Vector3 center = Vector3::Zero();            // local space
    Vector3 size = Vector3(10.0f, 0.1f, 10.0f);  // local space, before the object's scale
};

}  // namespace engine
