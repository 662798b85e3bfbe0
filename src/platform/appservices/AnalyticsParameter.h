#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One name/value pair of an analytics event. The value keeps its kind (text, 64-bit integer
// or double) all the way to the client, so 3 and 3.0 stay different values.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    std::string name;
    Value value;

    static AnalyticsParameter Text(std::string name, std::string value) {
        return {std::move(name), Value(std::move(value))};
    }
    static AnalyticsParameter Int(std::string name, std::int64_t value) {
        return {std::move(name), Value(value)};
    }
    static AnalyticsParameter Double(std::string name, double value) {
        return {std::move(name), Value(value)};
    }

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace engine
