#pragma once

#include <vector>

#include "platform/core/Vector3.h"

namespace engine {

class Transform;

// The triangles the bake rasterizes: every face of every walkable box, wound so that Recast
// sees their outward normals (top faces are the floor, sides are too steep to walk).
class NavFloorGeometry {
public:
    // A box of `size` around `center` in the transform's space.
    void AddBox(const Transform& transform, Vector3 center, Vector3 size);

    bool Empty() const { return triangles.empty(); }
    const std::vector<float>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }

private:
    void AddFace(const Vector3 (&corners)[8], const int (&face)[4], Vector3 boxCenter);
    int AddVertex(Vector3 point);

    std::vector<float> vertices;
    std::vector<int> triangles;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

}  // namespace engine
