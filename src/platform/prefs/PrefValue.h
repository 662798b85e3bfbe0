#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The three kinds of value the preference store holds. The numbers are written into the
// `type` column of every saved row, so they must never be renumbered.
enum class PrefKind : int {
    Int = 1,
    Float = 2,
    String = 3,
};

// Alternatives in PrefKind order, so the variant index is the kind minus one.
using PrefValue = std::variant<int, float, std::string>;

inline PrefKind KindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index() + 1);
}

inline std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "unknown";
}

// One stored preference, as the developer overlay and the automation console list them.
struct PrefEntry {
    std::string key;
    PrefValue value;

    PrefKind Kind() const { return KindOf(value); }
};

}  // namespace engine
