#pragma once

#include <string_view>

#include "platform/core/Vector3.h"

namespace NimloExtension {

class Vector3Extension {
public:
    // Each coordinate drawn uniformly within +-range of `pos`'s, x first, then y, then z.
    static engine::Vector3 GetRandomInRange(engine::Vector3 pos, float rangeX, float rangeY,
                                            float rangeZ);
    // Reads "x, y, z", optionally wrapped in parentheses, as saved positions are written;
    // parts after the third are ignored. Any failure (a part missing, a number that does not
    // read, or is not finite) gives the zero vector.
    static engine::Vector3 ToVector3(std::string_view sVector);
};

}  // namespace NimloExtension
