#pragma once

#include "platform/physics/ColliderShape.h"

namespace engine {

// Whether two world shapes share a point (touching counts). Exact for every pair of kinds and
// every orientation: boxes by separating axes, capsules by segment distances, and a capsule
// against a box by minimising the convex distance along the segment (to 1e-4 of its length).
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

// Whether `moving`, which came along `path` (its last pose was at -path) to where it is, met
// `still` on the way, its last pose left out. The path is sampled closely enough that the
// thinner shape cannot slip between two samples (at most MAX_SWEEP_SAMPLES of them), so a
// grazing touch at the very edge of the swept volume may be missed.
inline constexpr int MAX_SWEEP_SAMPLES = 32;
bool ShapesOverlapAlong(const ColliderShape& moving, Vector3 path, const ColliderShape& still);

}  // namespace engine
