#pragma once

// Reflection of the game's data: every component, asset and stored record type lists its
// fields by name once, in a static `Reflect(r)`:
//
//     template <class R> static void Reflect(R& r) {
//         Base::Reflect(r);                 // base fields first
//         r.Field("speed", &Machine::speed);
//         r.Field("output", &Machine::output).Required();  // no machine works without one
//     }
//
// That table is the only place that knows how a type is read from content and how its fields
// are copied when a template is instantiated (references into the template are re-pointed to
// the copy).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Asset;
class Object;
using Json = nlohmann::ordered_json;

// Supplied by whoever reads content: resolves references once every object of a file exists,
// and collects problems with the path of the field being read.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // `assign` receives the resolved object, or null for a reference that names nothing; it
    // returns an empty string when it accepted the object, else the problem.
    using Assign = std::function<std::string(Object*)>;
    virtual void ResolveObjectLater(std::string reference, Assign assign) = 0;
    // Assets are loaded eagerly, so they resolve at once; null with a problem when missing.
    virtual Asset* ResolveAsset(std::string_view path, std::string_view typeName) = 0;
    virtual void Problem(std::string_view message) = 0;
    // The dotted path of the member being read ("orders[2].count"), for messages.
    void PushPath(std::string part);
    void PopPath();
    std::string CurrentPath() const;

private:
    std::vector<std::string> path;
};

// Re-points references of a copy: returns the copy of an object of the original tree, or the
// object itself when it lies outside that tree.
class RefRemapper {
public:
    virtual ~RefRemapper() = default;
    virtual Object* Map(Object* original) const = 0;
};

// What the reflection needs to do with a value of one C++ type, type-erased.
struct ValueOps {
    std::string kind;  // for messages: "an integer", "a list of numbers", …
    void (*copy)(const void* from, void* to);
    void (*remap)(void* value, const RefRemapper& remapper);
    // Reads `json` into `value`; on a problem reports it through the context and returns false.
    bool (*read)(const Json& json, void* value, ReadContext& context);
    // True for a value that holds nothing (a null reference or asset, an empty text or list);
    // null for kinds that always hold something.
    bool (*isEmpty)(const void* value);
};

struct FieldInfo {
    std::string name;
    const ValueOps* ops;
    std::function<void*(void*)> address;  // from the object of the reflected type
    std::function<const void*(const void*)> constAddress;
    // The type cannot work with this field left empty; `content check` reports it missing.
    bool required = false;
    // Set for a field with a range: reads the value and refuses one out of range (reported,
    // the field keeps what it held). Empty: `ops->read` alone.
    std::function<bool(const Json& json, void* field, ReadContext& context)> rangedRead;

    bool IsMissing(const void* object) const {
        return required && ops->isEmpty(constAddress(object));
    }
};

class TypeInfo {
public:
    explicit TypeInfo(std::string name) : typeName(std::move(name)) {}
    const std::string& Name() const { return typeName; }
    const std::vector<FieldInfo>& Fields() const { return fields; }
    const FieldInfo* FindField(std::string_view name) const;
    void AddField(FieldInfo field);
    void MarkRequired(std::string_view name);
    void SetRangedRead(std::string_view name,
                       std::function<bool(const Json&, void*, ReadContext&)> read);
    // The required fields of `object` (of this type) that are empty.
    std::vector<const FieldInfo*> MissingFields(const void* object) const;

    // Copies every reflected field of `from` into `to` (both of this type).
    void CopyFields(const void* from, void* to) const;
    void RemapFields(void* object, const RefRemapper& remapper) const;
    // Reads the members of a JSON object into the fields it names; unknown members and wrong
    // kinds are reported. Members that are absent keep their current value.
    bool ReadFields(const Json& json, void* object, ReadContext& context) const;

private:
    std::string typeName;
    std::vector<FieldInfo> fields;
};

// The readable name of a C++ type, without namespaces: "engine::Transform" gives "Transform".
std::string ShortTypeName(const std::type_info& type);
// The namespace-qualified name: "NimloExtension::Common::PoolObjects", "MartManager".
std::string QualifiedTypeName(const std::type_info& type);

template <class V>
const ValueOps& OpsFor();

// What Field returns: the field just registered, to be marked.
template <class F>
class FieldMark {
public:
    explicit FieldMark(TypeInfo& type, std::string name) : type(type), name(std::move(name)) {}
    void Required();
    // A number below `minimum` is refused when read: content that would, say, pay the player
    // for a purchase.
    void AtLeast(F minimum);

private:
    TypeInfo& type;
    std::string name;
};

// Collects the fields of `T` for its TypeInfo; passed to `T::Reflect`.
template <class T>
class FieldRegistrar {
public:
    explicit FieldRegistrar(TypeInfo& type) : info(type) {}

    template <class F, class C>
    FieldMark<F> Field(std::string name, F C::*member);

private:
    TypeInfo& info;
};

template <class T>
concept Reflected = requires(FieldRegistrar<T>& r) {
    T::Reflect(r);
};

template <class T>
void BuildFields(TypeInfo& info) {
    if constexpr (Reflected<T>) {
        FieldRegistrar<T> registrar(info);
        T::Reflect(registrar);
    }
}

// The TypeInfo of a plain record (a struct with a `Reflect`), built once.
template <class T>
const TypeInfo& RecordType() {
    static const TypeInfo type = [] {
        TypeInfo info(ShortTypeName(typeid(T)));
        BuildFields<T>(info);
        return info;
    }();
    return type;
}

// How values of one type are read and copied. Specialised in ValueCodecs.h for the engine's
// value types; a type with a `Reflect` is read as a nested record.
template <class V, class Enable = void>
struct ValueCodec;

template <class F>
void FieldMark<F>::Required() {
    static_assert(
        requires(const F& value) { ValueCodec<F>::IsEmpty(value); },
        "only a field that can be empty (a reference, an asset, a text, a list) can "
        "be required");
    type.MarkRequired(name);
}

template <class F>
void FieldMark<F>::AtLeast(F minimum) {
    static_assert(std::is_arithmetic_v<F>, "only a number has a range");
    const ValueOps* ops = &OpsFor<F>();
    type.SetRangedRead(name, [ops, minimum](const Json& json, void* field, ReadContext& context) {
        F candidate = *static_cast<F*>(field);
        if (!ops->read(json, &candidate, context)) {
            return false;
        }
        if (candidate < minimum) {
            context.Problem("is " + std::to_string(candidate) + ", below its least value " +
                            std::to_string(minimum) + "; it keeps " +
                            std::to_string(*static_cast<F*>(field)));
            return false;
        }
        *static_cast<F*>(field) = candidate;
        return true;
    });
}

template <class T>
template <class F, class C>
FieldMark<F> FieldRegistrar<T>::Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "a field must belong to the reflected type or a base");
    F T::*own = member;
    info.AddField(FieldInfo{
        name,
        &OpsFor<F>(),
        [own](void* object) -> void* { return &(static_cast<T*>(object)->*own); },
        [own](const void* object) -> const void* { return &(static_cast<const T*>(object)->*own); },
        false,
        {}});
    return FieldMark<F>(info, std::move(name));
}

}  // namespace engine

#include "platform/core/ValueCodecs.h"
