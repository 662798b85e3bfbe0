#include "platform/render/RoundOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int FEWEST_SEGMENTS = 3;
// Smooth at any size a screen shows, and a bound on what a hostile size can ask for.
constexpr int MOST_SEGMENTS = 1024;

}  // namespace

int RoundOutline::SegmentsFor(float radiusPixels) {
    if (!(radiusPixels > TOLERANCE_PIXELS)) {
        return FEWEST_SEGMENTS;
    }
    const float halfAngle = std::acos(1.0f - TOLERANCE_PIXELS / radiusPixels);
    const float segments = std::ceil(std::numbers::pi_v<float> / halfAngle);
    return segments >= MOST_SEGMENTS ? MOST_SEGMENTS
                                     : std::max(FEWEST_SEGMENTS, static_cast<int>(segments));
}

float RoundOutline::WidestDiameter(int segments) {
    const float halfAngle = std::numbers::pi_v<float> / static_cast<float>(segments);
    return 2.0f * TOLERANCE_PIXELS / (1.0f - std::cos(halfAngle));
}

}  // namespace engine
