/*
 * Makes vectors in two ways: by random draw around a point, and by parsing text. ToVector3 cuts
 * the text at its commas and hands each part to ReadNumber, whose empty result makes the whole
 * parse fail.
 */
#include "foundation/Vector3Extension.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Random.h"

namespace NimloExtension {

namespace {

constexpr std::string_view BLANKS = " \t\r\n";

std::optional<float> ReadNumber(std::string_view part) {
    const std::size_t first = part.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // A non-blank character was found above, so the search from the end succeeds too.
    part = part.substr(first, part.find_last_not_of(BLANKS) - first + 1);
    // std::from_chars does not accept a leading plus, so it is taken off first.
    if (part.front() == '+') {
        part.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end check rejects trailing text: "1.5x" parses as 1.5 but stops before the x, so it is
    // no number.
    if (error != std::errc() || end != part.data() + part.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

engine::Vector3 Vector3Extension::GetRandomInRange(engine::Vector3 pos, float rangeX, float rangeY,
                                                   float rangeZ) {
    const float x = engine::Random::Range(pos.x - rangeX, pos.x + rangeX);
    const float y = engine::Random::Range(pos.y - rangeY, pos.y + rangeY);
    const float z = engine::Random::Range(pos.z - rangeZ, pos.z + rangeZ);
    return {x, y, z};
}

engine::Vector3 Vector3Extension::ToVector3(std::string_view sVector) {
    if (sVector.size() >= 2 && sVector.front() == '(' && sVector.back() == ')') {
        sVector = sVector.substr(1, sVector.size() - 2);
    }
    engine::Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t comma = sVector.find(',');
        // Only the third part may lack a comma after it; "1, 2" fails here at axis 1.
        if (comma == std::string_view::npos && axis < 2) {
            return engine::Vector3::Zero();
        }
        const std::optional<float> value = ReadNumber(sVector.substr(0, comma));
        if (!value) {
            return engine::Vector3::Zero();
        }
        result[axis] = *value;
        // From "(1, 2, 3, 4)" the parts read are "1", " 2" and " 3"; the rest, " 4", is left over
        // when the loop ends.
        sVector = comma == std::string_view::npos ? std::string_view() : sVector.substr(comma + 1);
    }
    return result;
}

}  // namespace NimloExtension
