#pragma once

#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// Reads an enumeration from its name ("box", "sphere") instead of its number, so content
// stays readable and a reordered enumeration cannot silently change what a file means.
// An enumeration opts in with a table of names and a one-line codec beside its declaration:
//
//     inline constexpr std::array<EnumName<PrimitiveShape>, 2> PRIMITIVE_SHAPE_NAMES{{
//         {PrimitiveShape::Box, "box"}, {PrimitiveShape::Sphere, "sphere"}}};
//     template <>
//     struct ValueCodec<PrimitiveShape> : NamedEnumCodec<PrimitiveShape, PRIMITIVE_SHAPE_NAMES> {};
//
// The full specialisation wins over the generic by-number codec of ValueCodecs.h.
template <class E, const auto& NAMES>
struct NamedEnumCodec {
    static inline const std::string kind = [] {
        std::string text = "one of ";
        for (const EnumName<E>& entry : NAMES) {
            if (&entry != &NAMES.front()) {
                text += ", ";
            }
            text += entry.name;
        }
        return text;
    }();

    static bool Read(const Json& json, E& value, ReadContext& context) {
        if (json.is_string()) {
            const std::string& text = json.template get_ref<const std::string&>();
            for (const EnumName<E>& entry : NAMES) {
                if (entry.name == text) {
                    value = entry.value;
                    return true;
                }
            }
        }
        context.Problem("expected " + kind);
        return false;
    }
};

}  // namespace engine
