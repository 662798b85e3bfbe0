#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavCarveBox.h"
#include "platform/nav/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

class NavFloorGeometry;
class NavTileCacheSupport;

// The baked mesh: a DetourTileCache of Recast heightfield layers, one per tile, from which the
// Detour mesh tiles are built, and carved again when obstacles come and go.
//
// Carving limits of the tile cache that this class keeps away from its callers:
// - an obstacle may touch at most 8 tile layers, so a long or large box is cut into pieces
//   of at most one tile across;
// - at most 64 requests and 64 tiles wait at once, so requests go in small batches and each
//   batch is carried out (its tiles rebuilt) before the next.
class NavTileMesh {
public:
    using ObstacleRef = std::uint32_t;

    NavTileMesh();
    ~NavTileMesh();
    NavTileMesh(const NavTileMesh&) = delete;
    NavTileMesh& operator=(const NavTileMesh&) = delete;

    // Rasterizes the floor, cuts the `carved` boxes, builds every tile. False with a message
    // naming the failed step.
    bool Build(const NavFloorGeometry& floor, const std::vector<NavCarveBox>& carved,
               std::vector<std::vector<ObstacleRef>>& carvedRefs,
               const NavMeshBuildSettings& settings, std::string& error);

    // The tile-cache obstacles that make up the box (one per piece); empty when the box lies
    // outside the mesh or the obstacle pool is full (logged).
    std::vector<ObstacleRef> Carve(const NavCarveBox& box);
    void Uncarve(const std::vector<ObstacleRef>& refs);
    // Rebuilds every tile that the requests so far touch.
    void FinishCarving();

    dtNavMesh* Mesh() const { return navMesh; }
    dtNavMeshQuery* Query() const { return query; }
    int TileCount() const;
    int PolygonCount() const;

private:
    bool BuildLayers(const NavFloorGeometry& floor, const std::vector<unsigned char>& areas,
                     const NavMeshBuildSettings& settings, int tileX, int tileZ,
                     std::string& error);
    void BuildMissingTiles();
    void AddPiece(const float* boundsMinimum, const float* boundsMaximum,
                  std::vector<ObstacleRef>& refs);
    void AddPiece(Vector3 center, Vector3 halfExtents, float yawRadians,
                  std::vector<ObstacleRef>& refs);
    bool BeforeRequest();
    // Counts an accepted obstacle request; a refused one means the pool is full.
    void Keep(unsigned status, ObstacleRef ref, std::vector<ObstacleRef>& refs);
    void Release();

    std::unique_ptr<NavTileCacheSupport> support;
    dtTileCache* tileCache = nullptr;
    dtNavMesh* navMesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    float gridMin[3] = {0, 0, 0};
    float gridMax[3] = {0, 0, 0};
    float tileWorldSize = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
    int pendingRequests = 0;
    bool poolFullReported = false;
};

}  // namespace engine
