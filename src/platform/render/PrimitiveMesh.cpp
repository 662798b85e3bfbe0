#include "platform/render/PrimitiveMesh.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

constexpr float HALF = 0.5f;

Vector3 RingPoint(int segment, float radius, float y) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(segment) /
                        static_cast<float>(PrimitiveMesh::ROUND_SEGMENTS);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Sphere:
            return Sphere();
        case PrimitiveShape::Cylinder:
            return Cylinder();
        case PrimitiveShape::Cone:
            return Cone();
        case PrimitiveShape::Plane:
            return Plane();
        case PrimitiveShape::Capsule:
            break;
    }
    return {};
}

std::uint16_t PrimitiveMesh::Add(Vector3 position, Vector3 normal) {
    vertices.push_back({position, normal.Normalized()});
    return static_cast<std::uint16_t>(vertices.size() - 1);
}

void PrimitiveMesh::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const Vector3 pa = vertices[a].position;
    const Vector3 facing = Vector3::Cross(vertices[b].position - pa, vertices[c].position - pa);
    const Vector3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (Vector3::Dot(facing, outward) < 0.0f) {
        std::swap(b, c);
    }
    indices.insert(indices.end(), {a, b, c});
}

void PrimitiveMesh::Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void PrimitiveMesh::Disc(float y, float normalY) {
    const Vector3 normal{0.0f, normalY, 0.0f};
    const std::uint16_t centre = Add({0.0f, y, 0.0f}, normal);
    std::uint16_t previous = Add(RingPoint(0, HALF, y), normal);
    for (int segment = 1; segment <= ROUND_SEGMENTS; ++segment) {
        const std::uint16_t next = Add(RingPoint(segment, HALF, y), normal);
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
            u[(axis + 1) % 3] = HALF;
            Vector3 v;
            v[(axis + 2) % 3] = HALF;
            const Vector3 centre = normal * HALF;
            mesh.Quad(mesh.Add(centre - u - v, normal), mesh.Add(centre + u - v, normal),
                      mesh.Add(centre + u + v, normal), mesh.Add(centre - u + v, normal));
        }
    }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Sphere() {
    PrimitiveMesh mesh;
    for (int stack = 0; stack <= SPHERE_STACKS; ++stack) {
        const float polar = Mathf::PI * static_cast<float>(stack) / SPHERE_STACKS;
        const float y = std::cos(polar) * HALF;
        const float ringRadius = std::sin(polar) * HALF;
        for (int segment = 0; segment <= ROUND_SEGMENTS; ++segment) {
            const Vector3 point = RingPoint(segment, ringRadius, y);
            mesh.Add(point, point);
        }
    }
    const int row = ROUND_SEGMENTS + 1;
    for (int stack = 0; stack < SPHERE_STACKS; ++stack) {
        for (int segment = 0; segment < ROUND_SEGMENTS; ++segment) {
            const auto a = static_cast<std::uint16_t>(stack * row + segment);
            const auto b = static_cast<std::uint16_t>(a + row);
            if (stack > 0) {
                mesh.Triangle(a, static_cast<std::uint16_t>(a + 1), b);
            }
            if (stack < SPHERE_STACKS - 1) {
                mesh.Triangle(static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1),
                              b);
            }
        }
    }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Cylinder() {
    PrimitiveMesh mesh;
    for (int segment = 0; segment < ROUND_SEGMENTS; ++segment) {
        const Vector3 bottomA = RingPoint(segment, HALF, -HALF);
        const Vector3 bottomB = RingPoint(segment + 1, HALF, -HALF);
        const Vector3 normalA{bottomA.x, 0.0f, bottomA.z};
        const Vector3 normalB{bottomB.x, 0.0f, bottomB.z};
        mesh.Quad(mesh.Add(bottomA, normalA), mesh.Add(bottomB, normalB),
                  mesh.Add(RingPoint(segment + 1, HALF, HALF), normalB),
                  mesh.Add(RingPoint(segment, HALF, HALF), normalA));
    }
    mesh.Disc(HALF, 1.0f);
    mesh.Disc(-HALF, -1.0f);
    return mesh;
}

PrimitiveMesh PrimitiveMesh::Cone() {
    PrimitiveMesh mesh;
    // The side leans in by half a unit over its unit height.
    const auto slopeNormal = [](Vector3 rim) { return Vector3(rim.x, HALF * HALF, rim.z); };
    for (int segment = 0; segment < ROUND_SEGMENTS; ++segment) {
        const Vector3 rimA = RingPoint(segment, HALF, -HALF);
        const Vector3 rimB = RingPoint(segment + 1, HALF, -HALF);
        const Vector3 apexNormal = slopeNormal(RingPoint(segment, HALF, 0.0f) * 0.5f +
                                               RingPoint(segment + 1, HALF, 0.0f) * 0.5f);
        mesh.Triangle(mesh.Add(rimA, slopeNormal(rimA)), mesh.Add(rimB, slopeNormal(rimB)),
                      mesh.Add({0.0f, HALF, 0.0f}, apexNormal));
    }
    mesh.Disc(-HALF, -1.0f);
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
