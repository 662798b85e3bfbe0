/*
 * Builds a tiled Detour mesh that obstacles can be cut into while it is in use. Build voxelises
 * the floor with Recast, tile by tile, and stores the result as layers in a tile cache; navigation
 * polygons are made from those layers, first for tiles touched by obstacles and then for the rest.
 * Carve and Uncarve only queue requests on the cache, and FinishCarving rebuilds the tiles they
 * touch, so queries see a change only after it has run. All three Detour objects exist together or
 * not at all once Build has returned.
 */
#include "platform/nav/NavTileMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/nav/NavFloorGeometry.h"
#include "platform/nav/NavPoint.h"
#include "platform/nav/NavTileCacheSupport.h"

namespace engine {

static_assert(std::is_same_v<NavTileMesh::ObstacleRef, dtObstacleRef>,
              "obstacle refs cross the header as plain 32-bit numbers");

namespace {

// Floors stacked over one tile (a mezzanine over the shop floor) each make a layer.
constexpr int MAX_LAYERS_PER_TILE = 4;
// Each piece touches at most 2 x 2 tiles of up to 2 layers: 8 pieces fill the 64 slots of
// the tile cache's rebuild list.
constexpr int REQUEST_BATCH = 8;
// Size of the query's node pool, which limits how much of the mesh one path search can explore.
constexpr int QUERY_NODES = 2048;
// How far a simplified outline may stray from the cells it follows, counted in cells.
constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f;
// The oriented box's tile search is a square of 1.41 x its longer half side on each side.
constexpr float ORIENTED_BOUNDS_FACTOR = 1.41f;

// The agent's measures in whole voxels, the unit Recast works in.
struct RecastCells {
    int walkableHeight;
    int walkableClimb;
    int walkableRadius;
    int borderSize;
};

// Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
// able than the real one. With cells of 0.2, a height of 1.9 gives 10, a climb of 0.5 gives 2 and
// a radius of 0.5 gives 3, with a border of 6.
RecastCells CellsOf(const NavMeshBuildSettings& settings) {
    RecastCells cells{};
    cells.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
    cells.walkableClimb =
        static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight));
    cells.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
    // Erosion eats inwards from the rim of the voxelised area by the radius, so the border has to
    // be wider than that for the tile itself to come out unharmed.
    cells.borderSize = cells.walkableRadius + 3;
    return cells;
}

// Owns one Recast intermediate for the length of a tile build.
template <class T, void (*Free)(T*)>
struct Owned {
    T* value;
    // Runs on the failure returns as well; Recast's free functions accept null.
    ~Owned() { Free(value); }
};

// Counts the quarter turns nearest to the yaw and tells whether it lies within a thousandth of a
// quarter, about 0.09 degrees. A yaw of -PI/2 gives -1, so callers must expect negative counts.
bool NearRightAngle(float yawRadians, int& quarterTurns) {
    const float quarters = yawRadians / (std::numbers::pi_v<float> * 0.5f);
    quarterTurns = static_cast<int>(std::lround(quarters));
    return std::fabs(quarters - static_cast<float>(quarterTurns)) < 1e-3f;
}

}  // namespace

NavTileMesh::NavTileMesh() : support(std::make_unique<NavTileCacheSupport>()) {}

NavTileMesh::~NavTileMesh() {
    Release();
}

// Frees the query before the mesh it searches. The pointers are cleared because Build calls this
// at its start and on failure, and because the other methods take null to mean that there is no
// mesh.
void NavTileMesh::Release() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(navMesh);
    query = nullptr;
    tileCache = nullptr;
    navMesh = nullptr;
}

// On failure everything is released and `error` says why. On success `carvedRefs` holds one list
// for each box, in the order of `carved`, which is what the carver needs to match them to its
// obstacles.
bool NavTileMesh::Build(const NavFloorGeometry& floor, const std::vector<NavCarveBox>& carved,
                        std::vector<std::vector<ObstacleRef>>& carvedRefs,
                        const NavMeshBuildSettings& settings, std::string& error) {
    Release();
    const float cs = settings.cellSize;
    const int tileSize = settings.tileSize;
    const Vector3 low = floor.BoundsMin();
    const Vector3 high = floor.BoundsMax();
    // Recast rounds a floor's height up to the next cell boundary above the grid's bottom,
    // so a mesh may float up to a cell above its floor. Starting the grid just short of two
    // whole cells below the lowest geometry puts every floor a whole number of cells above
    // that point (the store's boxes are sized so) a hair above its true height instead.
    dtVset(gridMin, low.x, low.y - settings.cellHeight * 1.999f, low.z);
    dtVset(gridMax, high.x, high.y + settings.agentHeight, high.z);
    int gridWidth = 0;
    int gridDepth = 0;
    rcCalcGridSize(gridMin, gridMax, cs, &gridWidth, &gridDepth);
    // Rounds up, so a partly filled tile at the edge counts: 100 cells in tiles of 48 give 147 /
    // 48 = 3. A floor without extent still gets one tile.
    tilesX = std::max(1, (gridWidth + tileSize - 1) / tileSize);
    tilesZ = std::max(1, (gridDepth + tileSize - 1) / tileSize);
    tileWorldSize = static_cast<float>(tileSize) * cs;

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, gridMin);
    cacheParams.cs = cs;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = tileSize;
    cacheParams.height = tileSize;
    // The tile cache takes these three in world units, unlike Recast, which wants the cell counts
    // of CellsOf.
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    cacheParams.maxTiles = tilesX * tilesZ * MAX_LAYERS_PER_TILE;
    cacheParams.maxObstacles = settings.maxObstacles;
    tileCache = dtAllocTileCache();
    if (!tileCache ||
        dtStatusFailed(tileCache->init(&cacheParams, &support->allocator, &support->compressor,
                                       &support->meshProcess))) {
        error = "could not set up the tile cache";
        Release();
        return false;
    }

    // A 32-bit polygon reference shares its bits between tile, polygon and a salt that exposes
    // stale references; 22 bits go to the first two. 6 x 5 tiles of 4 layers make 120, rounded up
    // to 128: 7 bits for tiles, leaving 15 bits or 32768 polygons for each. The cap of 14 leaves
    // at least 8 bits for polygons.
    const int tileBits = std::min(
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(cacheParams.maxTiles)))), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, gridMin);
    meshParams.tileWidth = tileWorldSize;
    meshParams.tileHeight = tileWorldSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    navMesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!navMesh || !query || dtStatusFailed(navMesh->init(&meshParams)) ||
        dtStatusFailed(query->init(navMesh, QUERY_NODES))) {
        error = "could not set up the Detour mesh";
        Release();
        return false;
    }

    // Zero is Recast's unwalkable area; the call below marks only the triangles that are flat
    // enough. Slope does not depend on the tile, so one marking serves them all.
    std::vector<unsigned char> areas(static_cast<std::size_t>(floor.TriangleCount()), 0);
    // False switches off Recast's own logging and timers.
    rcContext context(false);
    rcMarkWalkableTriangles(&context, settings.agentMaxSlope, floor.Vertices().data(),
                            floor.VertexCount(), floor.Triangles().data(), floor.TriangleCount(),
                            areas.data());
    // This only fills the tile cache with layers; the Detour mesh has no tiles until the end of
    // Build.
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            if (!BuildLayers(floor, areas, settings, x, z, error)) {
                Release();
                return false;
            }
        }
    }

    // Obstacles first: carrying them out builds the tiles they touch, and the rest is built
    // once afterwards, so no tile is built twice.
    pendingRequests = 0;
    poolFullReported = false;
    carvedRefs.clear();
    // A box whose pieces were all refused still gets its empty list, which keeps the lists in step
    // with the boxes.
    for (const NavCarveBox& box : carved) {
        carvedRefs.push_back(Carve(box));
    }
    FinishCarving();
    BuildMissingTiles();
    return true;
}

// Runs the Recast pipeline for one tile: voxelise, drop what an agent cannot stand on, erode by
// its radius, split into layers and store each in the tile cache. Relies on the grid bounds and
// tile size that Build has set.
bool NavTileMesh::BuildLayers(const NavFloorGeometry& floor,
                              const std::vector<unsigned char>& areas,
                              const NavMeshBuildSettings& settings, int tileX, int tileZ,
                              std::string& error) {
    const RecastCells cells = CellsOf(settings);
    const float cs = settings.cellSize;
    const float border = static_cast<float>(cells.borderSize) * cs;
    // The area reaches a border into the neighbours, so that erosion at the tile's edge sees the
    // walls beyond it. With tiles of 9.6 and a border of 1.2, tile 1 covers 8.4 to 20.4 from the
    // grid's corner.
    const float tileMin[3] = {gridMin[0] + static_cast<float>(tileX) * tileWorldSize - border,
                              gridMin[1],
                              gridMin[2] + static_cast<float>(tileZ) * tileWorldSize - border};
    const float tileMax[3] = {gridMin[0] + static_cast<float>(tileX + 1) * tileWorldSize + border,
                              gridMax[1],
                              gridMin[2] + static_cast<float>(tileZ + 1) * tileWorldSize + border};
    // Must match the bounds above: 48 cells plus twice 6 are 60, and 60 cells of 0.2 span the same
    // 12.0.
    const int cellsAcross = settings.tileSize + cells.borderSize * 2;
    const auto fail = [&](const char* step) {
        error = fmt::format("Recast could not {} for tile ({}, {})", step, tileX, tileZ);
        return false;
    };

    rcContext context(false);
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!solid.value || !rcCreateHeightfield(&context, *solid.value, cellsAcross, cellsAcross,
                                             tileMin, tileMax, cs, settings.cellHeight)) {
        return fail("make the heightfield");
    }
    // Every tile is given all the triangles; Recast discards those outside the heightfield's
    // bounds.
    if (!rcRasterizeTriangles(&context, floor.Vertices().data(), floor.VertexCount(),
                              floor.Triangles().data(), areas.data(), floor.TriangleCount(),
                              *solid.value, cells.walkableClimb)) {
        return fail("rasterize the floor");
    }
    // The order matters. This filter makes low kerbs walkable again, so it has to run before the
    // ledge filter, whose verdicts it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&context, cells.walkableClimb, *solid.value);
    rcFilterLedgeSpans(&context, cells.walkableHeight, cells.walkableClimb, *solid.value);
    rcFilterWalkableLowHeightSpans(&context, cells.walkableHeight, *solid.value);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
    if (!compact.value ||
        !rcBuildCompactHeightfield(&context, cells.walkableHeight, cells.walkableClimb,
                                   *solid.value, *compact.value)) {
        return fail("compact the heightfield");
    }
    // Keeps the mesh an agent radius away from walls and edges, so an agent's centre may stand at
    // any point of it. Carving happens later, on the stored layers, and is not covered by this.
    if (!rcErodeWalkableArea(&context, cells.walkableRadius, *compact.value)) {
        return fail("erode by the agent radius");
    }
    Owned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers{rcAllocHeightfieldLayerSet()};
    // Passing the border size cuts the border off again, so the layers cover just the tile.
    if (!layers.value || !rcBuildHeightfieldLayers(&context, *compact.value, cells.borderSize,
                                                   cells.walkableHeight, *layers.value)) {
        return fail("split the heightfield into layers");
    }

    // The cache's tile count was reckoned with the same limit, so storing more layers than this
    // could overrun it.
    for (int i = 0; i < std::min(layers.value->nlayers, MAX_LAYERS_PER_TILE); ++i) {
        const rcHeightfieldLayer& layer = layers.value->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tileX;
        // Detour's tile y is the row along world Z; the same goes for miny and maxy below.
        header.ty = tileZ;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps cell counts in single bytes, so tileSize must not exceed 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&support->compressor, &header, layer.heights,
                                                 layer.areas, layer.cons, &data, &dataSize))) {
            return fail("store a layer");
        }
        // The flag makes the cache the owner of the data, but only if the call succeeds; after a
        // failure it is still ours to free.
        if (dtStatusFailed(
                tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return fail("add a layer to the tile cache");
        }
    }
    return true;
}

void NavTileMesh::BuildMissingTiles() {
    for (int i = 0; i < tileCache->getTileCount(); ++i) {
        const dtCompressedTile* tile = tileCache->getTile(i);
        // Skips empty cache slots and layers already in the mesh because an obstacle had them
        // built.
        if (!tile->header ||
            navMesh->getTileAt(tile->header->tx, tile->header->ty, tile->header->tlayer)) {
            continue;
        }
        tileCache->buildNavMeshTile(tileCache->getTileRef(tile), navMesh);
    }
}

// Queues the box as one or more pieces small enough for the tile cache and returns the refs of
// those it took, possibly none. A box at a right angle goes in as axis-aligned pieces, which touch
// fewer tiles than oriented ones; the others are split along their own axes.
std::vector<NavTileMesh::ObstacleRef> NavTileMesh::Carve(const NavCarveBox& box) {
    std::vector<ObstacleRef> refs;
    int quarterTurns = 0;
    if (NearRightAngle(box.yawRadians, quarterTurns)) {
        Vector3 half = box.halfExtents;
        // An odd number of quarter turns swaps width and depth. Testing against zero also catches
        // negative counts, as -1 % 2 is -1.
        if (quarterTurns % 2 != 0) {
            std::swap(half.x, half.z);
        }
        // No piece is wider than a tile, so it meets at most two tiles along each axis. With a
        // half width of 12 and tiles of 9.6, 24 / 9.6 = 2.5 gives 3 pieces of 8. A box without
        // width still makes one piece.
        const int piecesX = std::max(1, static_cast<int>(std::ceil(2.0f * half.x / tileWorldSize)));
        const int piecesZ = std::max(1, static_cast<int>(std::ceil(2.0f * half.z / tileWorldSize)));
        const float stepX = 2.0f * half.x / static_cast<float>(piecesX);
        const float stepZ = 2.0f * half.z / static_cast<float>(piecesZ);
        for (int i = 0; i < piecesX; ++i) {
            for (int j = 0; j < piecesZ; ++j) {
                const float low[3] = {box.center.x - half.x + stepX * static_cast<float>(i),
                                      box.center.y - half.y,
                                      box.center.z - half.z + stepZ * static_cast<float>(j)};
                const float high[3] = {low[0] + stepX, box.center.y + half.y, low[2] + stepZ};
                AddPiece(low, high, refs);
            }
        }
        return refs;
    }
    // The search square, 2 x 1.41 x the longer half side, must not be wider than a tile. For tiles
    // of 9.6 the limit is about 3.4, so a half side of 5 is split into two pieces of half side
    // 2.5.
    const float limit = tileWorldSize / (2.0f * ORIENTED_BOUNDS_FACTOR);
    const Vector3 half = box.halfExtents;
    const int piecesX = std::max(1, static_cast<int>(std::ceil(half.x / limit)));
    const int piecesZ = std::max(1, static_cast<int>(std::ceil(half.z / limit)));
    const Vector3 pieceHalf(half.x / static_cast<float>(piecesX), half.y,
                            half.z / static_cast<float>(piecesZ));
    const float c = std::cos(box.yawRadians);
    const float s = std::sin(box.yawRadians);
    for (int i = 0; i < piecesX; ++i) {
        for (int j = 0; j < piecesZ; ++j) {
            // Centres of the pieces before the turn: for a half side of 5 in two pieces they are
            // -5 + 2.5 = -2.5 and -5 + 7.5 = 2.5.
            const float localX = -half.x + pieceHalf.x * static_cast<float>(2 * i + 1);
            const float localZ = -half.z + pieceHalf.z * static_cast<float>(2 * j + 1);
            // Turns the piece's place about the centre of the whole box, in the same sense as the
            // carver's yaw: at a quarter turn, local +Z ends up along world +X.
            const Vector3 offset(c * localX + s * localZ, 0.0f, -s * localX + c * localZ);
            AddPiece(box.center + offset, pieceHalf, box.yawRadians, refs);
        }
    }
    return refs;
}

void NavTileMesh::AddPiece(const float* boundsMinimum, const float* boundsMaximum,
                           std::vector<ObstacleRef>& refs) {
    if (BeforeRequest()) {
        dtObstacleRef ref = 0;
        const dtStatus status = tileCache->addBoxObstacle(boundsMinimum, boundsMaximum, &ref);
        Keep(status, ref, refs);
    }
}

void NavTileMesh::AddPiece(Vector3 center, Vector3 halfExtents, float yawRadians,
                           std::vector<ObstacleRef>& refs) {
    if (BeforeRequest()) {
        dtObstacleRef ref = 0;
        const dtStatus status =
            tileCache->addBoxObstacle(NavPoint(center), NavPoint(halfExtents), yawRadians, &ref);
        Keep(status, ref, refs);
    }
}

// Books the outcome of a request: an accepted piece counts towards the batch and its ref is kept
// for removal, a refused one leaves no trace but a warning. The warning comes once, until Build or
// Uncarve rearms it, so a full pool does not flood the log.
void NavTileMesh::Keep(unsigned status, ObstacleRef ref, std::vector<ObstacleRef>& refs) {
    if (dtStatusSucceed(status)) {
        ++pendingRequests;
        refs.push_back(ref);
    } else if (!poolFullReported) {
        poolFullReported = true;
        Debug::LogWarning(
            "Navigation: the obstacle pool is full, so some obstacles do not block agents; "
            "raise NavMeshBuildSettings.maxObstacles");
    }
}

// Queues the removal of the pieces. The caller must drop its refs afterwards, since they no longer
// name its obstacle.
void NavTileMesh::Uncarve(const std::vector<ObstacleRef>& refs) {
    for (ObstacleRef ref : refs) {
        if (BeforeRequest()) {
            tileCache->removeObstacle(ref);
            ++pendingRequests;
        }
    }
    // Removal makes room in the pool, so if it fills up again that is worth a new warning.
    poolFullReported = false;
}

// Has to be asked before each request. It refuses when there is no tile cache, and carries out a
// full batch first, so that the cache's own lists do not overflow.
bool NavTileMesh::BeforeRequest() {
    if (!tileCache) {
        return false;
    }
    if (pendingRequests >= REQUEST_BATCH) {
        FinishCarving();
    }
    return true;
}

// Applies all queued requests at once, so the mesh is current on return. With nothing queued, one
// update finds everything up to date and the loop ends.
void NavTileMesh::FinishCarving() {
    if (!tileCache) {
        return;
    }
    bool upToDate = false;
    // Each update rebuilds one tile; the bound only guards against a tile cache that never
    // settles.
    for (int guard = 0; !upToDate && guard < 100000; ++guard) {
        tileCache->update(0.0f, navMesh, &upToDate);
    }
    pendingRequests = 0;
}

// Counts the slots in use, which are those with a header; stacked layers of one tile count
// separately.
int NavTileMesh::TileCount() const {
    if (!navMesh) {
        return 0;
    }
    // The const reference picks the public const getTile; on a non-const mesh the call would
    // resolve to Detour's private overload.
    const dtNavMesh& mesh = *navMesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        if (mesh.getTile(i)->header) {
            ++count;
        }
    }
    return count;
}

int NavTileMesh::PolygonCount() const {
    if (!navMesh) {
        return 0;
    }
    const dtNavMesh& mesh = *navMesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        if (const dtMeshTile* tile = mesh.getTile(i); tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

}  // namespace engine
