#include "platform/nav/NavFloorGeometry.h"

#include "platform/core/Transform.h"

namespace engine {

namespace {

// Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face lists its corners round
// its edge.
constexpr int BOX_FACES[6][4] = {
    {0, 1, 3, 2}, {4, 6, 7, 5},  // -z, +z
    {0, 2, 6, 4}, {1, 5, 7, 3},  // -x, +x
    {0, 4, 5, 1}, {2, 3, 7, 6},  // -y, +y
};

// Recast's triangle normal: (b - a) x (c - a) with its own cross product.
Vector3 RecastNormal(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 e0 = b - a;
    const Vector3 e1 = c - a;
    return {e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z, e0.x * e1.y - e0.y * e1.x};
}

}  // namespace

void NavFloorGeometry::AddBox(const Transform& transform, Vector3 center, Vector3 size) {
    const Vector3 half = size * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(center.x + ((i & 1) ? half.x : -half.x),
                            center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z));
        corners[i] = transform.TransformPoint(local);
    }
    const Vector3 boxCenter = transform.TransformPoint(center);
    for (const auto& face : BOX_FACES) {
        AddFace(corners, face, boxCenter);
    }
}

void NavFloorGeometry::AddFace(const Vector3 (&corners)[8], const int (&face)[4],
                               Vector3 boxCenter) {
    const Vector3 a = corners[face[0]];
    const Vector3 b = corners[face[1]];
    const Vector3 c = corners[face[2]];
    const Vector3 d = corners[face[3]];
    const Vector3 outward = (a + b + c + d) * 0.25f - boxCenter;
    // A mirrored or flattened transform may turn the listed order inside out.
    const bool flip = Vector3::Dot(RecastNormal(a, b, c), outward) < 0.0f;
    const int ia = AddVertex(a);
    const int ib = AddVertex(b);
    const int ic = AddVertex(c);
    const int id = AddVertex(d);
    const int quad[2][3] = {{ia, ib, ic}, {ia, ic, id}};
    for (const auto& tri : quad) {
        triangles.push_back(tri[0]);
        triangles.push_back(flip ? tri[2] : tri[1]);
        triangles.push_back(flip ? tri[1] : tri[2]);
    }
}

int NavFloorGeometry::AddVertex(Vector3 point) {
    if (vertices.empty()) {
        boundsMin = point;
        boundsMax = point;
    } else {
        boundsMin = Vector3::Min(boundsMin, point);
        boundsMax = Vector3::Max(boundsMax, point);
    }
    vertices.insert(vertices.end(), {point.x, point.y, point.z});
    return VertexCount() - 1;
}

}  // namespace engine
