#pragma once

#include <cstdint>
#include <vector>

#include "platform/nav/NavCarveBox.h"
#include "platform/nav/NavTileMesh.h"

namespace engine {

class NavMeshObstacle;
struct NavMeshBuildSettings;

// Keeps the mesh's carving in step with the enabled obstacles: cuts a box when its obstacle
// starts carving, takes it out when the obstacle stops (carve off, disabled, deactivated or
// destroyed), and cuts it anew when it has moved, turned or grown past the move threshold.
// The box of an obstacle whose transform chain is as it was is not worked out again.
class NavObstacleCarver {
public:
    void Track(NavMeshObstacle& obstacle);
    // The mesh (if any) forgets the obstacle's box on its next rebuild.
    void Untrack(NavMeshObstacle& obstacle, NavTileMesh* mesh);

    // The boxes to cut at a bake, in tracking order, and the refs the bake gave them.
    std::vector<NavCarveBox> BoxesToCarve(const NavMeshBuildSettings& settings);
    void AdoptBaked(std::vector<std::vector<NavTileMesh::ObstacleRef>> refs);
    // The mesh is gone: nothing is cut any more.
    void ForgetCarving();

    // Brings the requests up to date with the obstacles (the tiles are rebuilt by the mesh).
    void Refresh(NavTileMesh& mesh, const NavMeshBuildSettings& settings);

private:
    struct Entry {
        NavMeshObstacle* obstacle = nullptr;
        bool carving = false;
        NavCarveBox box;
        std::vector<NavTileMesh::ObstacleRef> refs;
        // The obstacle transform's count of world changes when its box was last worked out,
        // and its own box then.
        std::uint32_t worldChanges = 0;
        Vector3 center;
        Vector3 size;
    };

    // The obstacle is where, and as large as, it was when its box was last worked out.
    static bool Unmoved(const Entry& entry);
    static void Measure(Entry& entry, NavCarveBox& box, const NavMeshBuildSettings& settings);

    static bool WantsCarving(const NavMeshObstacle& obstacle);
    static NavCarveBox BoxOf(const NavMeshObstacle& obstacle, const NavMeshBuildSettings& settings);
    static bool MovedApart(const NavCarveBox& a, const NavCarveBox& b, float threshold);

    std::vector<Entry> entries;
};

}  // namespace engine
