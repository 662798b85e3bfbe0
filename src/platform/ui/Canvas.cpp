#include "platform/ui/Canvas.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float widthScale = std::log2(screenSize.x / referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(widthScale + (heightScale - widthScale) * matchWidthOrHeight);
}

}  // namespace engine
