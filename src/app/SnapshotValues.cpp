/*
 * Turns engine values into JSON for answers. Points and rectangles are built component by
 * component through Number, and the two lookups yield null when they find nothing.
 */
#include "app/SnapshotValues.h"

#include <array>
#include <charconv>
#include <cmath>

#include "data/DataIdentifier.h"
#include "platform/core/GameObject.h"
#include "player/PlayerSkinController.h"

engine::Json SnapshotValues::Number(float value) {
    std::array<char, 32> digits{};
    // The float's shortest digits are parsed again as a double: 0.1f gives the text 0.1 and then
    // the double nearest to it, where a direct conversion would carry the float's rounding error
    // along.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    double shortest = value;
    std::from_chars(digits.data(), written.ptr, shortest);
    return shortest;
}

engine::Json SnapshotValues::Seconds(double seconds) {
    constexpr double PER_SECOND = 1e6;
    return std::round(seconds * PER_SECOND) / PER_SECOND;
}

engine::Json SnapshotValues::Point(engine::Vector2 point) {
    return engine::Json::array({Number(point.x), Number(point.y)});
}

engine::Json SnapshotValues::Point(engine::Vector3 point) {
    return engine::Json::array({Number(point.x), Number(point.y), Number(point.z)});
}

engine::Json SnapshotValues::Rect(const engine::RectTransform::Rect& rect) {
    return {{"x", Number(rect.x)},
            {"y", Number(rect.y)},
            {"width", Number(rect.width)},
            {"height", Number(rect.height)}};
}

engine::Json SnapshotValues::UniqueIdOf(const engine::GameObject& object) {
    const auto* identifier = object.GetComponent<DataIdentifier>();
    if (!identifier || identifier->UniqueID().empty()) {
        return nullptr;
    }
    return identifier->UniqueID();
}

engine::Json SnapshotValues::WornHat(const PlayerSkinController* skin) {
    const engine::GameObject* hat = skin ? skin->CurrentHat() : nullptr;
    // A hat that no longer hangs from the hat root counts as not worn. Without a skin, hat is null
    // too, so the test ends before skin is read.
    if (!hat || hat->GetTransform().Parent() != skin->HatRoot()) {
        return nullptr;
    }
    return hat->Name();
}
