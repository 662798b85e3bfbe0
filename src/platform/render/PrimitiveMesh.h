#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/render/PrimitiveShape.h"

namespace engine {

// The triangles of one primitive shape, filling the unit cube centred on the origin (the plane:
// the unit square in XZ, facing up). Every triangle is wound so that the cross product of its
// first two edges points out of the shape; in this engine's left-handed world that is clockwise
// seen from outside.
//
// A capsule has no mesh of its own: the renderer draws it as a cylinder between two spheres so
// that its ends stay round however the part is stretched; asked for, it is empty.
struct PrimitiveMesh {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };

    // Round shapes come in levels of detail, the finest first: the segments around each (a
    // sphere has half as many stacks from pole to pole). Small goods far away need few.
    static constexpr int DETAIL_COUNT = 3;
    static constexpr std::array<int, DETAIL_COUNT> ROUND_SEGMENTS{20, 12, 8};

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;

    // Boxes and planes have one level, which any `detail` gives.
    static PrimitiveMesh Build(PrimitiveShape shape, int detail = 0);
    static bool HasDetailLevels(PrimitiveShape shape);

private:
    static PrimitiveMesh Box();
    static PrimitiveMesh Sphere(int segments);
    static PrimitiveMesh Cylinder(int segments);
    static PrimitiveMesh Cone(int segments);
    static PrimitiveMesh Plane();

    std::uint16_t Add(Vector3 position, Vector3 normal);
    // Winds the triangle outwards, judged by its vertices' normals.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d);
    // A flat disc of the given height, facing up or down.
    void Disc(int segments, float y, float normalY);
};

}  // namespace engine
