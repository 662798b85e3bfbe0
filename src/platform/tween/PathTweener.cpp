/*
 * Moves a transform along a polyline by distance travelled. CaptureStart builds the points and
 * their running distances from the position at that moment; ApplyAt turns the eased fraction into
 * a distance, and PointAt turns that into a point.
 */
#include "platform/tween/PathTweener.h"

#include <algorithm>

#include "platform/tween/LiveTarget.h"

namespace engine {

PathTweener::PathTweener(TweenManager& manager, Ref<Transform> transform, bool local,
                         std::vector<Vector3> waypoints, double duration)
    : Tweener(manager, duration),
      transform(std::move(transform)),
      local(local),
      waypoints(std::move(waypoints)) {}

void PathTweener::CaptureStart() {
    const Transform& t = LiveTarget(transform);
    const Vector3 current = local ? t.LocalPosition() : t.Position();
    const Vector3 offset = isRelative ? current : Vector3::Zero();
    points.clear();
    // A relative path whose first waypoint is zero also starts here without a doubled point.
    if (waypoints.empty() || !(waypoints.front() + offset == current)) {
        points.push_back(current);
    }
    for (const Vector3& waypoint : waypoints) {
        points.push_back(waypoint + offset);
    }
    distances.assign(1, 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        distances.push_back(distances.back() + Vector3::Distance(points[i - 1], points[i]));
    }
}

Vector3 PathTweener::PointAt(float distance) const {
    // Also handles a path whose points all coincide: its length is 0 and nothing gets divided by
    // it.
    if (distance >= distances.back()) {
        return points.back();
    }
    // The segment [k, k + 1] with distances[k] <= distance < distances[k + 1].
    const auto after = std::upper_bound(distances.begin(), distances.end(), distance);
    const std::size_t k = static_cast<std::size_t>(after - distances.begin()) - 1;
    // The divisor is positive even with repeated points: upper_bound picks the first distance
    // strictly greater, so zero-length segments are passed over.
    const float along = (distance - distances[k]) / (distances[k + 1] - distances[k]);
    return Vector3::LerpUnclamped(points[k], points[k + 1], along);
}

void PathTweener::ApplyAt(double elapsed) {
    // A path from x = 0 to x = 10 is shifted by 10 in the second incremental cycle; a closed path
    // is not shifted.
    const Vector3 loopOffset =
        (points.back() - points.front()) * static_cast<float>(IncrementalCycles());
    const Vector3 point = PointAt(EasedFraction(elapsed) * distances.back()) + loopOffset;
    Transform& t = LiveTarget(transform);
    if (local) {
        t.SetLocalPosition(point);
    } else {
        t.SetPosition(point);
    }
}

}  // namespace engine
