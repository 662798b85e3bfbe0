/*
 * Checks the unit meshes that parts are scaled from: their extent, unit normals, winding and cost
 * at each level of detail. The parameterised tests build one mesh for each pair of shape and
 * level, while the plain tests compare neighbouring levels and cover the capsule, which has no
 * triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/core/Mathf.h"
#include "platform/render/PrimitiveMesh.h"

using namespace engine;

namespace {

constexpr float EPSILON = 1e-4f;

// A shape at one level of detail.
class PrimitiveMeshShapes : public ::testing::TestWithParam<std::tuple<PrimitiveShape, int>> {
protected:
    static PrimitiveShape Shape() { return std::get<0>(GetParam()); }
    static PrimitiveMesh Mesh() { return PrimitiveMesh::Build(Shape(), std::get<1>(GetParam())); }
};

// Parts are sized by scaling the unit shape, so a shape reaching past the unit cube would draw
// bigger than its part says.
TEST_P(PrimitiveMeshShapes, FillsTheUnitCubeAndTouchesItsFaces) {
    const PrimitiveMesh mesh = Mesh();
    ASSERT_FALSE(mesh.indices.empty());
    // The bounds start swapped, low at 1 and high at -1, so the first vertex inside the cube
    // replaces both.
    Vector3 low{1, 1, 1};
    Vector3 high{-1, -1, -1};
    for (const PrimitiveMesh::Vertex& vertex : mesh.vertices) {
        low = Vector3::Min(low, vertex.position);
        high = Vector3::Max(high, vertex.position);
        EXPECT_NEAR(vertex.normal.Magnitude(), 1.0f, EPSILON);
    }
    // A plane has no thickness: it lies at y = 0 and fills the cube in x and z alone.
    const bool flat = Shape() == PrimitiveShape::Plane;
    EXPECT_NEAR(low.x, -0.5f, EPSILON);
    EXPECT_NEAR(high.x, 0.5f, EPSILON);
    EXPECT_NEAR(low.y, flat ? 0.0f : -0.5f, EPSILON);
    EXPECT_NEAR(high.y, flat ? 0.0f : 0.5f, EPSILON);
    EXPECT_NEAR(low.z, -0.5f, EPSILON);
    EXPECT_NEAR(high.z, 0.5f, EPSILON);
}

// Back faces are culled: a triangle wound the wrong way is a hole in the shape.
TEST_P(PrimitiveMeshShapes, EveryTriangleFacesOutOfTheShape) {
    const PrimitiveMesh mesh = Mesh();
    // The plane passes through the origin, where the dot product below would be zero, so its
    // reference point sits one unit beneath and up counts as outwards.
    const Vector3 inside = Shape() == PrimitiveShape::Plane ? Vector3(0, -1, 0) : Vector3::Zero();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position;
        const Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // The direction follows the winding, and a zero length means the corners lie on one line.
        const Vector3 facing = Vector3::Cross(b - a, c - a);
        ASSERT_GT(facing.Magnitude(), 0.0f) << "degenerate triangle " << i / 3;
        EXPECT_GT(Vector3::Dot(facing, (a + b + c) / 3.0f - inside), 0.0f)
            << "triangle " << i / 3 << " faces inwards";
    }
}

// Range leaves out its end, so levels run from 0 to DETAIL_COUNT - 1. Capsule is absent because
// its empty mesh would fail the first assertion.
INSTANTIATE_TEST_SUITE_P(
    PrimitiveMesh, PrimitiveMeshShapes,
    ::testing::Combine(::testing::Values(PrimitiveShape::Box, PrimitiveShape::Sphere,
                                         PrimitiveShape::Cylinder, PrimitiveShape::Cone,
                                         PrimitiveShape::Plane),
                       ::testing::Range(0, PrimitiveMesh::DETAIL_COUNT)));

TEST(PrimitiveMesh, RoundShapesGetCheaperAtEachCoarserLevel) {
    for (PrimitiveShape shape :
         {PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::Cone}) {
        for (int level = 1; level < PrimitiveMesh::DETAIL_COUNT; ++level) {
            EXPECT_LT(PrimitiveMesh::Build(shape, level).vertices.size(),
                      PrimitiveMesh::Build(shape, level - 1).vertices.size())
                << static_cast<int>(shape) << " at level " << level;
        }
    }
}

// The scene draws a capsule from cylinder and sphere meshes instead.
TEST(PrimitiveMesh, ACapsuleHasNoMeshOfItsOwn) {
    EXPECT_TRUE(PrimitiveMesh::Build(PrimitiveShape::Capsule).indices.empty());
}

}  // namespace
