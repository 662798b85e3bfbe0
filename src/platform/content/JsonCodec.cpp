#include "platform/content/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The integer a JSON number holds, if it is one that fits in 64 bits. A positive number
// beyond int64 parses as unsigned and reports itself in `outOfRange`.
std::optional<std::int64_t> WholeNumber(const OrderedJson& json, std::string& outOfRange) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            outOfRange = std::to_string(number);
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    return std::nullopt;
}

}  // namespace

std::optional<JsonReadError> JsonCodec<int>::Read(const OrderedJson& json, int& value) {
    std::string outOfRange;
    const std::optional<std::int64_t> number = WholeNumber(json, outOfRange);
    if (number && *number >= std::numeric_limits<int>::min() &&
        *number <= std::numeric_limits<int>::max()) {
        value = static_cast<int>(*number);
        return std::nullopt;
    }
    if (number || !outOfRange.empty()) {
        return JsonFailure("integer out of int32 range: " +
                           (number ? std::to_string(*number) : outOfRange));
    }
    return JsonFailure("expected an integer");
}

std::optional<JsonReadError> JsonCodec<std::int64_t>::Read(const OrderedJson& json,
                                                           std::int64_t& value) {
    std::string outOfRange;
    const std::optional<std::int64_t> number = WholeNumber(json, outOfRange);
    if (number) {
        value = *number;
        return std::nullopt;
    }
    if (!outOfRange.empty()) {
        return JsonFailure("integer out of int64 range: " + outOfRange);
    }
    return JsonFailure("expected an integer");
}

// The float goes into the JSON tree as the double nearest to its shortest decimal text, which
// the compact writer prints back as that same text; the check keeps the exact round trip in
// the rare case where that double would read back as a neighbouring float.
OrderedJson JsonCodec<float>::Write(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double nearest = 0.0;
    std::from_chars(text, written.ptr, nearest);
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

std::optional<JsonReadError> JsonCodec<float>::Read(const OrderedJson& json, float& value) {
    if (json.is_null()) {
        value = std::numeric_limits<float>::quiet_NaN();
        return std::nullopt;
    }
    if (!json.is_number()) {
        return JsonFailure("expected a number");
    }
    // Rounding, not FLT_MAX, is the limit: the shortest text of FLT_MAX itself lies above it.
    const auto number = static_cast<float>(json.get<double>());
    if (std::isinf(number)) {
        return JsonFailure("number out of float range: " + json.dump());
    }
    value = number;
    return std::nullopt;
}

std::optional<JsonReadError> JsonCodec<bool>::Read(const OrderedJson& json, bool& value) {
    if (!json.is_boolean()) {
        return JsonFailure("expected true or false");
    }
    value = json.get<bool>();
    return std::nullopt;
}

std::optional<JsonReadError> JsonCodec<std::string>::Read(const OrderedJson& json,
                                                          std::string& value) {
    if (!json.is_string()) {
        return JsonFailure("expected a string");
    }
    value = json.get_ref<const std::string&>();
    return std::nullopt;
}

}  // namespace engine
