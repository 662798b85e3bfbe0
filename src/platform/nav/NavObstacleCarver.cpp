/*
 * Turns tracked obstacles into upright boxes grown by the agent's size and keeps, for each, the
 * refs of the pieces the mesh cut for it. At a bake, BoxesToCarve flags and measures the entries
 * and AdoptBaked hands the new refs back by position, so the entry list must not change between
 * the two. Between bakes, Refresh compares each obstacle with its entry and queues cuts and
 * removals on the mesh. Entries hold plain pointers, so an obstacle must be untracked before it is
 * destroyed.
 */
#include "platform/nav/NavObstacleCarver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshObstacle.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Equal to the last bit, unlike Vector3's ==, which forgives drift below 1e-5.
bool Exactly(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The turn about +Y that carries +Z to the object's forward; a forward pointing straight up
// or down falls back to the right vector.
float YawOf(const Transform& transform) {
    // A forward of (1, 0, 0) gives atan2(1, 0), a quarter turn. When x and z almost vanish the
    // angle would be noise, so the right vector decides: a turn by t carries +X to (cos t, 0, -sin
    // t), hence the minus sign below.
    const Vector3 forward = transform.Forward();
    if (std::fabs(forward.x) + std::fabs(forward.z) > 1e-4f) {
        return std::atan2(forward.x, forward.z);
    }
    const Vector3 right = transform.Right();
    return std::atan2(-right.z, right.x);
}

// Brings an angle difference into -PI to PI, so that yaws of 3.1 and -3.1 differ by about 0.08 and
// not by 6.2.
float WrappedAngle(float radians) {
    constexpr float PI = std::numbers::pi_v<float>;
    return std::remainder(radians, 2.0f * PI);
}

}  // namespace

void NavObstacleCarver::Track(NavMeshObstacle& obstacle) {
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const Entry& entry) { return entry.obstacle == &obstacle; });
    // Tracking twice keeps one entry. A new entry is not carving yet, so the next Refresh or bake
    // cuts its box.
    if (!known) {
        Entry entry;
        entry.obstacle = &obstacle;
        entries.push_back(std::move(entry));
    }
}

void NavObstacleCarver::Untrack(NavMeshObstacle& obstacle, NavTileMesh* mesh) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.obstacle == &obstacle;
    });
    if (found == entries.end()) {
        return;
    }
    // Only a carving entry has pieces in the mesh. They must be handed back before the entry goes,
    // as its refs are the only record of them.
    if (mesh && found->carving) {
        mesh->Uncarve(found->refs);
    }
    entries.erase(found);
}

std::vector<NavCarveBox> NavObstacleCarver::BoxesToCarve(const NavMeshBuildSettings& settings) {
    std::vector<NavCarveBox> boxes;
    for (Entry& entry : entries) {
        entry.carving = WantsCarving(*entry.obstacle);
        // Old refs mean nothing to the mesh about to be built; AdoptBaked fills in the new ones.
        entry.refs.clear();
        if (entry.carving) {
            Measure(entry, entry.box, settings);
            boxes.push_back(entry.box);
        }
    }
    return boxes;
}

// Walks the entries in the order BoxesToCarve did and relies on the carving flags it set. With A
// carving, B not and C carving, refs[0] goes to A and refs[1] to C.
void NavObstacleCarver::AdoptBaked(std::vector<std::vector<NavTileMesh::ObstacleRef>> refs) {
    std::size_t next = 0;
    for (Entry& entry : entries) {
        if (entry.carving && next < refs.size()) {
            entry.refs = std::move(refs[next++]);
        }
    }
}

void NavObstacleCarver::ForgetCarving() {
    for (Entry& entry : entries) {
        entry.carving = false;
        entry.refs.clear();
    }
}

void NavObstacleCarver::Refresh(NavTileMesh& mesh, const NavMeshBuildSettings& settings) {
    for (Entry& entry : entries) {
        const bool wanted = WantsCarving(*entry.obstacle);
        if (!wanted && !entry.carving) {
            continue;
        }
        if (!wanted) {
            mesh.Uncarve(entry.refs);
            entry.refs.clear();
            entry.carving = false;
            continue;
        }
        // The cheap test comes first: an obstacle that stands still costs a few comparisons and no
        // box.
        if (entry.carving && Unmoved(entry)) {
            continue;
        }
        // Measured into a local box, so that entry.box stays the box that was really cut. Small
        // moves therefore add up: with a threshold of 0.1 and steps of 0.04, the third step
        // reaches 0.12 and cuts anew.
        NavCarveBox box;
        Measure(entry, box, settings);
        if (entry.carving && !MovedApart(box, entry.box, settings.obstacleMoveThreshold)) {
            continue;
        }
        // The refs are overwritten just below, so the old pieces must be given back first or
        // nothing could remove them later.
        if (entry.carving) {
            mesh.Uncarve(entry.refs);
        }
        entry.box = box;
        entry.refs = mesh.Carve(box);
        entry.carving = true;
    }
}

bool NavObstacleCarver::Unmoved(const Entry& entry) {
    const NavMeshObstacle& obstacle = *entry.obstacle;
    return Exactly(obstacle.Center(), entry.center) && Exactly(obstacle.Size(), entry.size) &&
           obstacle.GetTransform().WorldChanges() == entry.worldChanges;
}

// Notes the obstacle's state together with its box, also when Refresh then finds the move too
// small to cut; Unmoved can skip it next time.
void NavObstacleCarver::Measure(Entry& entry, NavCarveBox& box,
                                const NavMeshBuildSettings& settings) {
    box = BoxOf(*entry.obstacle, settings);
    entry.worldChanges = entry.obstacle->GetTransform().WorldChanges();
    entry.center = entry.obstacle->Center();
    entry.size = entry.obstacle->Size();
}

bool NavObstacleCarver::WantsCarving(const NavMeshObstacle& obstacle) {
    return obstacle.Carve() && obstacle.IsActiveAndEnabled();
}

NavCarveBox NavObstacleCarver::BoxOf(const NavMeshObstacle& obstacle,
                                     const NavMeshBuildSettings& settings) {
    const Transform& transform = obstacle.GetTransform();
    const Vector3 center = transform.TransformPoint(obstacle.Center());
    // A mirrored object has a negative scale, and the extents must stay positive.
    const Vector3 half = Abs(Vector3::Scale(obstacle.Size(), transform.LossyScale())) * 0.5f;
    // An agent cannot stand anywhere under the box within its own height.
    const float bottom = center.y - half.y - settings.agentHeight;
    // With centre height 1, half height 1 and agent height 2, the box runs from -2 to 2, so its
    // centre goes to 0 and its half height becomes 2.
    const float top = center.y + half.y;
    NavCarveBox box;
    box.center = Vector3(center.x, (bottom + top) * 0.5f, center.z);
    // The mesh is eroded by the agent radius before boxes are cut, so the box has to bring its own
    // margin to keep agents' bodies off the obstacle.
    box.halfExtents = Vector3(half.x + settings.agentRadius, (top - bottom) * 0.5f,
                              half.z + settings.agentRadius);
    box.yawRadians = YawOf(transform);
    return box;
}

// Estimates how far a corner has shifted by adding the centre's move, the change of size and the
// arc of the turn. A move of 0.1 with a turn of 0.05 radians at a reach of 2 gives 0.1 + 0.1 =
// 0.2.
bool NavObstacleCarver::MovedApart(const NavCarveBox& a, const NavCarveBox& b, float threshold) {
    const float reach = std::max(a.halfExtents.x, a.halfExtents.z);
    const float cornerShift = Vector3::Distance(a.center, b.center) +
                              Vector3::Distance(a.halfExtents, b.halfExtents) +
                              std::fabs(WrappedAngle(a.yawRadians - b.yawRadians)) * reach;
    return cornerShift > threshold;
}

}  // namespace engine
