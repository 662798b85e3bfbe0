#pragma once

namespace engine {

// How many straight segments a round outline needs to look round on screen: a circle of radius
// r drawn as a polygon of n corners strays inside the true outline by at most r (1 - cos(pi/n)),
// and under half a pixel of that is not seen. Round UI shapes and the 3-D meshes of round parts
// take their segments by this rule, so small ones cost little and big ones stay smooth.
class RoundOutline {
public:
    // How far an outline may stray from the true one, in pixels.
    static constexpr float TOLERANCE_PIXELS = 0.5f;

    // The fewest segments around a full turn that keep a circle of this radius in pixels within
    // the tolerance; at least 3.
    static int SegmentsFor(float radiusPixels);
    // The widest circle, in pixels across, that `segments` around keep within the tolerance.
    static float WidestDiameter(int segments);
};

}  // namespace engine
