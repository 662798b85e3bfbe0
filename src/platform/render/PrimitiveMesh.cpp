/*
 * Turns a shape and a level of detail into vertices with normals and 16-bit indices. Build picks
 * the segment count and hands over to one builder, which adds vertices and joins them by index
 * through Triangle, directly or by way of Quad and Disc. A vertex must be added before a triangle
 * names it. Triangle settles the winding from the normals, so a builder may list corners in either
 * direction but must give normals that point outwards.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

constexpr float HALF = 0.5f;

Vector3 RingPoint(int segment, int segments, float radius, float y) {
    // A quarter of the segments is a quarter turn: segment 5 of 20 lies at (0, y, radius), give or
    // take rounding. Segment 0 and segment `segments` meet at the same place.
    const float angle =
        2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape, int detail) {
    // The lookup comes before the switch, so `detail` must be 0 to 2 whatever the shape; at()
    // throws for anything else.
    const int segments = ROUND_SEGMENTS.at(static_cast<std::size_t>(detail));
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Sphere:
            return Sphere(segments);
        case PrimitiveShape::Cylinder:
            return Cylinder(segments);
        case PrimitiveShape::Cone:
            return Cone(segments);
        case PrimitiveShape::Plane:
            return Plane();
        case PrimitiveShape::Capsule:
            break;
    }
    return {};
}

bool PrimitiveMesh::HasDetailLevels(PrimitiveShape shape) {
    return shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Cylinder ||
           shape == PrimitiveShape::Cone;
}

// Returns the new vertex's index, which must fit 16 bits. The finest sphere, at 20 segments, has
// 11 rows of 21 points, or 231 vertices.
std::uint16_t PrimitiveMesh::Add(Vector3 position, Vector3 normal) {
    vertices.push_back({position, normal.Normalized()});
    return static_cast<std::uint16_t>(vertices.size() - 1);
}

void PrimitiveMesh::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const Vector3 pa = vertices[a].position;
    const Vector3 facing = Vector3::Cross(vertices[b].position - pa, vertices[c].position - pa);
    const Vector3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // A negative dot product means the corners run the wrong way round for their normals; swapping
    // two of them flips the facing and keeps the same triangle.
    if (Vector3::Dot(facing, outward) < 0.0f) {
        std::swap(b, c);
    }
    indices.insert(indices.end(), {a, b, c});
}

void PrimitiveMesh::Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// The disc adds its own centre and rim instead of sharing the side's rim vertices, because a flat
// cap and a round side need different normals at the same place.
void PrimitiveMesh::Disc(int segments, float y, float normalY) {
    const Vector3 normal{0.0f, normalY, 0.0f};
    const std::uint16_t centre = Add({0.0f, y, 0.0f}, normal);
    std::uint16_t previous = Add(RingPoint(0, segments, HALF, y), normal);
    // Runs up to and including `segments`, so the last point falls on the first and closes the
    // disc. With 20 segments that makes 22 vertices and 20 triangles.
    for (int segment = 1; segment <= segments; ++segment) {
        const std::uint16_t next = Add(RingPoint(segment, segments, HALF, y), normal);
        Triangle(centre, previous, next);
        previous = next;
    }
}

PrimitiveMesh PrimitiveMesh::Box() {
    PrimitiveMesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal;
            normal[axis] = side;
            Vector3 u;
            // The other two axes span the face: for axis 2 (z), u runs along x and v along y. Each
            // face has four vertices of its own, which keeps its edges hard.
            u[(axis + 1) % 3] = HALF;
            Vector3 v;
            v[(axis + 2) % 3] = HALF;
            const Vector3 centre = normal * HALF;
            // C++ leaves the order of these Add calls open, so vertices may be stored in another
            // order, but each call returns its own index and the quad comes out the same.
            mesh.Quad(mesh.Add(centre - u - v, normal), mesh.Add(centre + u - v, normal),
                      mesh.Add(centre + u + v, normal), mesh.Add(centre - u + v, normal));
        }
    }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Sphere(int segments) {
    PrimitiveMesh mesh;
    const int stacks = segments / 2;
    for (int stack = 0; stack <= stacks; ++stack) {
        const float polar = Mathf::PI * static_cast<float>(stack) / static_cast<float>(stacks);
        const float y = std::cos(polar) * HALF;
        const float ringRadius = std::sin(polar) * HALF;
        for (int segment = 0; segment <= segments; ++segment) {
            const Vector3 point = RingPoint(segment, segments, ringRadius, y);
            // The sphere is centred on the origin, so a point's direction from there is also its
            // normal.
            mesh.Add(point, point);
        }
    }
    // Each row holds one point more than there are segments, the last repeating the first. At 20
    // segments, the vertex below index 0 is index 21.
    const int row = segments + 1;
    for (int stack = 0; stack < stacks; ++stack) {
        for (int segment = 0; segment < segments; ++segment) {
            const auto a = static_cast<std::uint16_t>(stack * row + segment);
            const auto b = static_cast<std::uint16_t>(a + row);
            // The first row lies wholly at the pole, so a triangle with two corners on it would
            // have no area; the last row is left out below for the same reason. At 20 segments and
            // 10 stacks, 360 triangles remain.
            if (stack > 0) {
                mesh.Triangle(a, static_cast<std::uint16_t>(a + 1), b);
            }
            if (stack < stacks - 1) {
                mesh.Triangle(static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1),
                              b);
            }
        }
    }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Cylinder(int segments) {
    PrimitiveMesh mesh;
    for (int segment = 0; segment < segments; ++segment) {
        const Vector3 bottomA = RingPoint(segment, segments, HALF, -HALF);
        const Vector3 bottomB = RingPoint(segment + 1, segments, HALF, -HALF);
        // Dropping y leaves a normal pointing straight out from the axis. Neighbouring quads give
        // the same normal at the edge they share, so the side is shaded as round.
        const Vector3 normalA{bottomA.x, 0.0f, bottomA.z};
        const Vector3 normalB{bottomB.x, 0.0f, bottomB.z};
        mesh.Quad(mesh.Add(bottomA, normalA), mesh.Add(bottomB, normalB),
                  mesh.Add(RingPoint(segment + 1, segments, HALF, HALF), normalB),
                  mesh.Add(RingPoint(segment, segments, HALF, HALF), normalA));
    }
    mesh.Disc(segments, HALF, 1.0f);
    mesh.Disc(segments, -HALF, -1.0f);
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Cone(int segments) {
    PrimitiveMesh mesh;
    // The side leans in by half a unit over its unit height.
    const auto slopeNormal = [](Vector3 rim) { return Vector3(rim.x, HALF * HALF, rim.z); };
    for (int segment = 0; segment < segments; ++segment) {
        const Vector3 rimA = RingPoint(segment, segments, HALF, -HALF);
        const Vector3 rimB = RingPoint(segment + 1, segments, HALF, -HALF);
        // Every segment gets its own apex vertex, as one shared normal could not fit all sides.
        // Its direction is halfway between the two rim points', so it faces out from the middle of
        // the segment.
        const Vector3 apexNormal = slopeNormal(RingPoint(segment, segments, HALF, 0.0f) * 0.5f +
                                               RingPoint(segment + 1, segments, HALF, 0.0f) * 0.5f);
        mesh.Triangle(mesh.Add(rimA, slopeNormal(rimA)), mesh.Add(rimB, slopeNormal(rimB)),
                      mesh.Add({0.0f, HALF, 0.0f}, apexNormal));
    }
    mesh.Disc(segments, -HALF, -1.0f);
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Plane() {
    PrimitiveMesh mesh;
    const Vector3 up = Vector3::Up();
    mesh.Quad(mesh.Add({-HALF, 0.0f, -HALF}, up), mesh.Add({HALF, 0.0f, -HALF}, up),
              mesh.Add({HALF, 0.0f, HALF}, up), mesh.Add({-HALF, 0.0f, HALF}, up));
    return mesh;
}

}  // namespace engine
