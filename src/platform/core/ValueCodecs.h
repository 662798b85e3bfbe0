/*
 * Turns JSON into typed field values, with one ValueCodec specialisation per kind of type, picked
 * at compile time. Read reports a problem through the context and returns false when the JSON does
 * not fit. Remap and IsEmpty are optional: a codec has them only where they mean something for its
 * type. Lists and records hand their contents on to further codecs, so values can nest. OpsFor
 * wraps a codec in functions over void pointers, which lets the reflection handle a field without
 * knowing its type.
 */
#pragma once

// How each kind of field value is read from content and copied with a template. Included by
// Reflection.h; specialise `ValueCodec` to teach the reflection a new value type.

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace engine {

class Component;

// Adapts a referenced object to the field's type: a game object given for a component field
// stands for its component of that type, a component given for a game object field stands for
// its object. Defined in GameObject.h.
template <class T>
T* CastReference(Object* object);

namespace codec_detail {
// The out array must have room for count floats; the vector and rotation codecs pass arrays of
// exactly that size.
bool ReadFloats(const Json& json, float* out, std::size_t count, ReadContext& context,
                std::string_view what);
}

template <>
struct ValueCodec<bool> {
    static constexpr const char* kind = "a boolean";
    static bool Read(const Json& json, bool& value, ReadContext& context) {
        if (!json.is_boolean()) {
            context.Problem("expected true or false");
            return false;
        }
        value = json.get<bool>();
        return true;
    }
};

// The language counts bool as integral, so it is excluded here and handled by its own codec, which
// takes only true or false.
template <class I>
struct ValueCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static constexpr const char* kind = "an integer";
    static bool Read(const Json& json, I& value, ReadContext& context) {
        // A number written as 3.0 is parsed as floating point and is therefore refused.
        if (!json.is_number_integer()) {
            context.Problem("expected an integer");
            return false;
        }
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own 64-bit form before narrowing. For an 8-bit unsigned field, 300
        // fails the first branch (300 > 255) and -1 fails the second (-1 < 0); without the test
        // both would wrap to a wrong value.
        if (json.is_number_unsigned()
                ? json.get<std::uint64_t>() >
                      static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                : (json.get<std::int64_t>() <
                       static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                   json.get<std::int64_t>() >
                       static_cast<std::int64_t>(std::numeric_limits<I>::max()))) {
            context.Problem("integer out of range");
            return false;
        }
        value = json.get<I>();
        return true;
    }
};

// Enumerations are written as their integer values.
template <class E>
struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "an enumeration value";
    static bool Read(const Json& json, E& value, ReadContext& context) {
        // The codec of the underlying type does the type and range checks; the field is written
        // only once they pass.
        std::underlying_type_t<E> raw{};
        if (!ValueCodec<std::underlying_type_t<E>>::Read(json, raw, context)) {
            return false;
        }
        value = static_cast<E>(raw);
        return true;
    }
};

template <class F>
struct ValueCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr const char* kind = "a number";
    static bool Read(const Json& json, F& value, ReadContext& context) {
        // Integers count as numbers too, so 2 is accepted as well as 2.0.
        if (!json.is_number()) {
            context.Problem("expected a number");
            return false;
        }
        value = json.get<F>();
        return true;
    }
};

template <>
struct ValueCodec<std::string> {
    static constexpr const char* kind = "a text";
    static bool Read(const Json& json, std::string& value, ReadContext& context) {
        if (!json.is_string()) {
            context.Problem("expected a text");
            return false;
        }
        value = json.get<std::string>();
        return true;
    }
    static bool IsEmpty(const std::string& value) { return value.empty(); }
};

template <>
struct ValueCodec<Vector2> {
    static constexpr const char* kind = "a vector [x, y]";
    static bool Read(const Json& json, Vector2& value, ReadContext& context) {
        // Reading into a local array leaves the field unchanged when the list does not fit.
        float parts[2];
        if (!codec_detail::ReadFloats(json, parts, 2, context, "[x, y]")) {
            return false;
        }
        value = Vector2(parts[0], parts[1]);
        return true;
    }
};

template <>
struct ValueCodec<Vector3> {
    static constexpr const char* kind = "a vector [x, y, z]";
    static bool Read(const Json& json, Vector3& value, ReadContext& context) {
        float parts[3];
        if (!codec_detail::ReadFloats(json, parts, 3, context, "[x, y, z]")) {
            return false;
        }
        value = Vector3(parts[0], parts[1], parts[2]);
        return true;
    }
};

// Rotations are written as Euler angles in degrees, as designers think of them.
template <>
struct ValueCodec<Quaternion> {
    static constexpr const char* kind = "Euler angles [x, y, z]";
    static bool Read(const Json& json, Quaternion& value, ReadContext& context) {
        float parts[3];
        if (!codec_detail::ReadFloats(json, parts, 3, context, "Euler angles [x, y, z]")) {
            return false;
        }
        value = Quaternion::Euler(parts[0], parts[1], parts[2]);
        return true;
    }
};

// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct ValueCodec<Color> {
    static constexpr const char* kind = "a colour";
    static bool Read(const Json& json, Color& value, ReadContext& context);
};

template <class T>
struct ValueCodec<Ref<T>> {
    static constexpr const char* kind = "a reference";
    // Only queues the lookup for a text, so true means the text was accepted, not that the object
    // was found. A wrong type comes to light later, when the callback returns a message; an empty
    // message means success.
    static bool Read(const Json& json, Ref<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        if (!json.is_string()) {
            context.Problem("expected a reference (a text) or null");
            return false;
        }
        // The callback writes through this pointer after Read has returned, so the field must stay
        // at the same address until references are resolved.
        Ref<T>* slot = &value;
        context.ResolveObjectLater(json.get<std::string>(), [slot](Object* object) -> std::string {
            if (!object) {
                *slot = nullptr;
                return {};
            }
            // The result may be a different object from the one named, such as a game object's
            // component of type T.
            T* cast = CastReference<T>(object);
            if (!cast) {
                return "refers to a " + ShortTypeName(typeid(*object)) + " where a " +
                       ShortTypeName(typeid(T)) + " is expected";
            }
            *slot = Ref<T>(cast);
            return {};
        });
        return true;
    }
    static bool IsEmpty(const Ref<T>& value) { return !value; }
    // An empty reference is left alone. The static_cast is unchecked, so a remapper must return an
    // object that is a T, as a copy of the same type is.
    static void Remap(Ref<T>& value, const RefRemapper& remapper) {
        if (T* target = value.Get()) {
            value = Ref<T>(static_cast<T*>(remapper.Map(target)));
        }
    }
};

// Assets (products, hats, sprites…) are named by their path under content/assets.
template <class A>
struct ValueCodec<A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kind = "an asset path";
    // Unlike a Ref, an asset is resolved at once, so the pointer is set when this returns true.
    static bool Read(const Json& json, A*& value, ReadContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        if (!json.is_string()) {
            context.Problem("expected an asset path (a text) or null");
            return false;
        }
        Asset* asset = context.ResolveAsset(json.get<std::string>(), ShortTypeName(typeid(A)));
        if (!asset) {
            return false;
        }
        // The cast writes straight to the field, so an asset of the wrong type leaves it null
        // instead of at its former value.
        value = dynamic_cast<A*>(asset);
        if (!value) {
            context.Problem("asset '" + json.get<std::string>() + "' is a " +
                            ShortTypeName(typeid(*asset)) + ", not a " + ShortTypeName(typeid(A)));
            return false;
        }
        return true;
    }
    static bool IsEmpty(const A* value) { return value == nullptr; }
};

template <class E>
struct ValueCodec<std::vector<E>> {
    // Built at run time from the element's own kind: a vector of float gives "a list of a number".
    static inline const std::string kind = std::string("a list of ") + OpsFor<E>().kind;
    static bool Read(const Json& json, std::vector<E>& value, ReadContext& context) {
        if (!json.is_array()) {
            context.Problem("expected a list");
            return false;
        }
        value.clear();
        // The list gets its full size before any element is read. Ref elements hand out their own
        // address for later, and growing the vector step by step would move them and leave those
        // addresses dangling. Clearing first makes every element start from its default.
        value.resize(json.size());
        bool ok = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            context.PushPath("[" + std::to_string(i) + "]");
            // Read stands before ok so that it still runs after a failure. For a list of integers,
            // [1, "a", "b"] reports problems at [1] and [2] in one go, then returns false.
            ok = ValueCodec<E>::Read(json[i], value[i], context) && ok;
            context.PopPath();
        }
        return ok;
    }
    static bool IsEmpty(const std::vector<E>& value) { return value.empty(); }
    static void Remap(std::vector<E>& value, const RefRemapper& remapper) {
        // Elements without Remap, such as numbers, leave this body empty.
        if constexpr (requires(E & e, const RefRemapper& m) { ValueCodec<E>::Remap(e, m); }) {
            for (E& element : value) {
                ValueCodec<E>::Remap(element, remapper);
            }
        }
    }
};

// A plain record with its own `Reflect` is a nested JSON object.
template <class R>
struct ValueCodec<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Object, R> &&
                                      !std::is_base_of_v<Asset, R>>> {
    static constexpr const char* kind = "an object";
    static bool Read(const Json& json, R& value, ReadContext& context) {
        if (!json.is_object()) {
            context.Problem("expected an object");
            return false;
        }
        return RecordType<R>().ReadFields(json, &value, context);
    }
    // Passes the remapper on to the record's fields, so that references nested inside a record are
    // repointed too.
    static void Remap(R& value, const RefRemapper& remapper) {
        RecordType<R>().RemapFields(&value, remapper);
    }
};

// The table is a function-local static: one per type, built on the first call and kept for the
// rest of the program, so the returned reference may be stored. The void pointers must point to a
// V, since the casts check nothing.
template <class V>
const ValueOps& OpsFor() {
    static const ValueOps ops{
        std::string(ValueCodec<V>::kind),
        [](const void* from, void* to) { *static_cast<V*>(to) = *static_cast<const V*>(from); },
        [](void* value, const RefRemapper& remapper) {
            // A codec without Remap gets a function that does nothing, so callers can call it for
            // any type.
            if constexpr (requires(V & v, const RefRemapper& m) { ValueCodec<V>::Remap(v, m); }) {
                ValueCodec<V>::Remap(*static_cast<V*>(value), remapper);
            }
        },
        [](const Json& json, void* value, ReadContext& context) {
            return ValueCodec<V>::Read(json, *static_cast<V*>(value), context);
        },
        [] {
            // Here a missing IsEmpty gives a null pointer instead, so callers must test it before
            // calling. It stays null for bool, numbers and vectors, where no value counts as
            // empty.
            bool (*isEmpty)(const void*) = nullptr;
            if constexpr (requires(const V& v) { ValueCodec<V>::IsEmpty(v); }) {
                isEmpty = [](const void* value) {
                    return ValueCodec<V>::IsEmpty(*static_cast<const V*>(value));
                };
            }
            return isEmpty;
        }()};
    return ops;
}

}  // namespace engine
