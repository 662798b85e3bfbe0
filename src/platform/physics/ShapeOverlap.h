#pragma once

#include "platform/physics/ColliderShape.h"

namespace engine {

// Whether two world shapes share a point (touching counts). Exact for every pair of kinds and
// every orientation: boxes by separating axes, capsules by segment distances, and a capsule
// against a box by minimising the convex distance along the segment (to 1e-4 of its length).
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
