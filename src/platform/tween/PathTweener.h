#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tweener.h"

namespace engine {

// Moves a transform along straight segments through waypoints at constant speed: the ease
// acts on the distance travelled, not on the segment index. The current position is the
// first point unless it already lies on the first waypoint (within 1e-5). Relative: the
// waypoints are offsets from the start.
class PathTweener final : public Tweener {
public:
    PathTweener(TweenManager& manager, Ref<Transform> transform, bool local,
                std::vector<Vector3> waypoints, double duration);

private:
    void CaptureStart() override;
    void ApplyAt(double elapsed) override;
    Vector3 PointAt(float distance) const;

    Ref<Transform> transform;
    bool local;
    std::vector<Vector3> waypoints;
    std::vector<Vector3> points;
    std::vector<float> distances;  // along the path to each point; distances[0] == 0
};

}  // namespace engine
