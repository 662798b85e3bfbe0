/*
 * Checks the static mesh queries, which sample a point, cast a ray and plan a path, against a
 * small mesh whose edges can be worked out by hand. The fixture bakes the same floor and crate
 * before each of its tests, and tables of cases then compare both the returned flag and the filled
 * hit. The last test uses the plain fixture instead, to see what the queries answer without a
 * mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavFixture.h"

using namespace engine;

namespace {

// A 20 x 20 floor with a 2 x 2 crate in the middle; the mesh keeps CLEARANCE from both, so
// it spans about [-9.55, 9.55] and has a hole of about 2.9 x 2.9 around the origin.
class NavQuery : public NavFixture {
protected:
    void SetUp() override {
        Floor(20, 20);
        Obstacle("Crate", {0, 0, 0}, {2, 1, 2});
        Bake();
    }
};

struct SampleCase {
    const char* what;
    Vector3 source;
    float maxDistance;
    int areaMask;
    bool found;
    Vector3 position;  // when found
};

TEST_F(NavQuery, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    // An area mask has one bit per area, so the area's index is shifted into place.
    const int walkable = 1 << NavMesh::WALKABLE_AREA;
    // From x = 0.5 inside the crate the nearest edge, at 1.45, is 0.95 m away: a reach of 1.5
    // finds it and 0.9 does not. The corner at (9.55, 9.55) is 1.45 m from (11, 11) along each
    // axis but about 2.05 m in a straight line, beyond the reach of 1.5.
    const SampleCase cases[] = {
        {"on the floor", {3, 0, 3}, 0.5f, NavMesh::ALL_AREAS, true, {3, 0, 3}},
        {"above the floor", {3, 1.5f, 3}, 2.0f, NavMesh::ALL_AREAS, true, {3, 0, 3}},
        {"too far above", {3, 1.5f, 3}, 1.0f, NavMesh::ALL_AREAS, false, {}},
        {"inside the crate", {0.5f, 0, 0}, 1.5f, NavMesh::ALL_AREAS, true, {1.45f, 0, 0}},
        {"inside the crate, short reach", {0.5f, 0, 0}, 0.9f, NavMesh::ALL_AREAS, false, {}},
        {"beyond the floor's edge", {12, 0, 0}, 3.0f, NavMesh::ALL_AREAS, true, {9.55f, 0, 0}},
        // The box search would find the edge; the distance is measured as a sphere.
        {"off a corner, inside the box only", {11, 0, 11}, 1.5f, NavMesh::ALL_AREAS, false, {}},
        {"the walkable area only", {3, 0, 3}, 0.5f, walkable, true, {3, 0, 3}},
        {"no area", {3, 0, 3}, 0.5f, 0, false, {}},
        {"zero distance", {3, 0, 3}, 0.0f, NavMesh::ALL_AREAS, false, {}},
        {"not a number", {NAN, 0, 0}, 1.0f, NavMesh::ALL_AREAS, false, {}},
    };
    for (const SampleCase& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found)
            << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (c.found) {
            EXPECT_LT(Vector3::Distance(hit.position, c.position), CLEARANCE_SLACK)
                << c.what << ": found (" << hit.position.x << ", " << hit.position.y << ", "
                << hit.position.z << ")";
            // Measured from the point asked about, height included, so the source 1.5 m above the
            // floor reports about 1.5.
            EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f) << c.what;
            // The hit names the area it found, even when the search allowed all of them.
            EXPECT_EQ(hit.mask, walkable) << c.what;
        } else {
            EXPECT_TRUE(std::isinf(hit.position.x)) << c.what << ": no point, not the origin";
        }
    }
}

struct RayCase {
    const char* what;
    Vector3 from;
    Vector3 to;
    bool blocked;
    Vector3 position;  // where it stopped, or the end of a clear ray
};

TEST_F(NavQuery, RaycastStopsAtTheFirstEdgeOfTheMesh) {
    // The hit position is filled in each case: the edge for a blocked ray, the end point on the
    // floor for a clear one, and the start itself when that lies off the mesh.
    const RayCase cases[] = {
        {"clear along the floor", {-5, 0, -5}, {-5, 0, 5}, false, {-5, 0, 5}},
        {"the target's height is ignored", {-5, 0, -5}, {-5, 3, 5}, false, {-5, 0, 5}},
        {"into the crate", {-5, 0, 0}, {5, 0, 0}, true, {-1.45f, 0, 0}},
        {"off the floor", {0, 0, 5}, {0, 0, 15}, true, {0, 0, 9.55f}},
        {"from far off the mesh", {50, 0, 50}, {0, 0, 0}, true, {50, 0, 50}},
    };
    for (const RayCase& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast(c.from, c.to, hit, NavMesh::ALL_AREAS), c.blocked) << c.what;
        EXPECT_EQ(hit.hit, c.blocked) << c.what;
        EXPECT_LT(Vector3::Distance(hit.position, c.position), CLEARANCE_SLACK)
            << c.what << ": stopped at (" << hit.position.x << ", " << hit.position.z << ")";
    }
    NavMeshHit wall;
    NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, wall, NavMesh::ALL_AREAS);
    EXPECT_NEAR(wall.normal.x, -1.0f, 1e-3f) << "the crate's edge faces the ray";
    // From x = -5 to the edge at -1.45 is 3.55 m.
    EXPECT_NEAR(wall.distance, 3.55f, CLEARANCE_SLACK);
}

TEST_F(NavQuery, CalculatePathWalksAroundTheCrateAndFailsOffTheMesh) {
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    // Start, end and at least one turn between them.
    ASSERT_GE(corners.size(), 3u) << "the straight line runs through the crate";
    EXPECT_LT(Vector3::Distance(corners.front(), {-5, 0, 0}), CLEARANCE_SLACK);
    EXPECT_LT(Vector3::Distance(corners.back(), {5, 0, 0}), CLEARANCE_SLACK);
    // Each leg must be clear by itself, so no corner of the crate is cut.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::Raycast(corners[i - 1], corners[i], hit)) << "leg " << i;
    }

    // The same vector is passed again: the two corners expected below show that the old path is
    // replaced, not added to.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, corners));
    EXPECT_EQ(corners.size(), 2u) << "a clear line needs no turn";

    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {50, 0, 50}, corners));
    // A failed request also clears the path left from the call before.
    EXPECT_TRUE(corners.empty());
}

// Runs on NavFixture because NavQuery would already have baked in its SetUp.
TEST_F(NavFixture, QueriesFindNothingBeforeABake) {
    Floor(20, 20);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit)) << "no mesh: blocked at once";
    // The hit reports the ray's start as the place where it stopped.
    EXPECT_EQ(hit.position, Vector3(0, 0, 0));
    std::vector<Vector3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, corners));
}

}  // namespace
