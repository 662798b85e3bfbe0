#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Member order is part of a stored record's text, so records are built as ordered objects.
using OrderedJson = nlohmann::ordered_json;

// What went wrong while reading a value, and where below it. Each enclosing record or list
// puts its member name or index in front, so the caller sees the whole member path.
struct JsonReadError {
    std::string path;     // e.g. "Datas[1].ProductID"; empty for the value itself
    std::string message;  // e.g. "expected an integer"

    std::string Text() const { return path.empty() ? message : path + ": " + message; }
};

inline std::optional<JsonReadError> JsonFailure(std::string message) {
    return JsonReadError{{}, std::move(message)};
}

// One member of a record: its stored name and where it lives. Names of stored records are
// the game's own, irregular spellings included, and must be kept letter for letter.
template <class Record, class Member>
struct JsonField {
    using MemberType = Member;
    std::string_view name;
    Member Record::*member;
};
// Spelled out for compilers that do not yet deduce an aggregate's template arguments.
template <class Record, class Member>
JsonField(std::string_view, Member Record::*) -> JsonField<Record, Member>;

// A record lists its members, in the order they are written, with a static JsonFields():
//
//     struct ShelfStateData {
//         int ProductID = 0;
//         int NumCustomerNeedStore = 0;
//         static auto JsonFields() {
//             return std::tuple{JsonField{"ProductID", &ShelfStateData::ProductID},
//                               JsonField{"NumCustomerNeedStore",
//                                         &ShelfStateData::NumCustomerNeedStore}};
//         }
//     };
//
// A derived record puts its base's members first with std::tuple_cat(Base::JsonFields(), ...).
template <class T>
concept JsonRecordType = requires {
    T::JsonFields();
};

// How one type is written to and read from JSON. Specialize it to store a member as
// something else, with
//     static OrderedJson Write(const T& value);
//     static std::optional<JsonReadError> Read(const OrderedJson& json, T& value);
// Read returns nothing on success and leaves `value` alone on failure. The codecs below cover
// int, std::int64_t, float, bool, std::string, std::vector and records.
template <class T>
struct JsonCodec;

template <class T>
concept JsonCodable = requires(const T& value, T& target, const OrderedJson& json) {
    { JsonCodec<T>::Write(value) } -> std::convertible_to<OrderedJson>;
    { JsonCodec<T>::Read(json, target) } -> std::same_as<std::optional<JsonReadError>>;
};

template <>
struct JsonCodec<int> {
    static OrderedJson Write(int value) { return value; }
    static std::optional<JsonReadError> Read(const OrderedJson& json, int& value);
};

template <>
struct JsonCodec<std::int64_t> {
    static OrderedJson Write(std::int64_t value) { return value; }
    static std::optional<JsonReadError> Read(const OrderedJson& json, std::int64_t& value);
};

// Written as the shortest text that reads back to the same float (0.1f gives 0.1, not
// 0.10000000149011612); read from any JSON number within float range. JSON has no NaN or
// infinity: those are written as null, and null reads back as NaN.
template <>
struct JsonCodec<float> {
    static OrderedJson Write(float value);
    static std::optional<JsonReadError> Read(const OrderedJson& json, float& value);
};

template <>
struct JsonCodec<bool> {
    static OrderedJson Write(bool value) { return value; }
    static std::optional<JsonReadError> Read(const OrderedJson& json, bool& value);
};

template <>
struct JsonCodec<std::string> {
    static OrderedJson Write(const std::string& value) { return value; }
    static std::optional<JsonReadError> Read(const OrderedJson& json, std::string& value);
};

namespace json_detail {

// `outer` in front of a path found below it: a member name joins with ".", an index directly.
inline std::optional<JsonReadError> Below(std::string outer, std::optional<JsonReadError> error) {
    if (!error->path.empty()) {
        outer += error->path.front() == '[' ? "" : ".";
        outer += error->path;
    }
    error->path = std::move(outer);
    return error;
}

}  // namespace json_detail

template <JsonCodable T>
struct JsonCodec<std::vector<T>> {
    static OrderedJson Write(const std::vector<T>& values) {
        OrderedJson array = OrderedJson::array();
        for (const auto& value : values) {
            array.push_back(JsonCodec<T>::Write(value));
        }
        return array;
    }

    static std::optional<JsonReadError> Read(const OrderedJson& json, std::vector<T>& values) {
        if (!json.is_array()) {
            return JsonFailure("expected an array");
        }
        std::vector<T> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            T element{};
            if (auto error = JsonCodec<T>::Read(json[i], element)) {
                return json_detail::Below("[" + std::to_string(i) + "]", std::move(error));
            }
            read.push_back(std::move(element));
        }
        values = std::move(read);
        return std::nullopt;
    }
};

template <JsonRecordType T>
struct JsonCodec<T> {
    static OrderedJson Write(const T& record) {
        OrderedJson object = OrderedJson::object();
        std::apply(
            [&](const auto&... field) {
                (object.emplace(std::string(field.name), WriteMember(record, field)), ...);
            },
            T::JsonFields());
        return object;
    }

    // Strict: every declared member must be there with its kind, and nothing else may be.
    static std::optional<JsonReadError> Read(const OrderedJson& json, T& record) {
        if (!json.is_object()) {
            return JsonFailure("expected an object");
        }
        const auto fields = T::JsonFields();
        for (const auto& member : json.items()) {
            const bool declared = std::apply(
                [&](const auto&... field) { return ((field.name == member.key()) || ...); },
                fields);
            if (!declared) {
                return JsonReadError{member.key(), "unknown member"};
            }
        }
        T read = record;
        std::optional<JsonReadError> error;
        // The fold stops at the first member that does not read.
        std::apply(
            [&](const auto&... field) {
                static_cast<void>((... && !(error = ReadMember(json, field, read))));
            },
            fields);
        if (!error) {
            record = std::move(read);
        }
        return error;
    }

private:
    template <class Field>
    static OrderedJson WriteMember(const T& record, const Field& field) {
        using Member = typename Field::MemberType;
        static_assert(JsonCodable<Member>,
                      "a member named in JsonFields() has a type with no JsonCodec: specialize "
                      "engine::JsonCodec for it");
        return JsonCodec<Member>::Write(record.*field.member);
    }

    template <class Field>
    static std::optional<JsonReadError> ReadMember(const OrderedJson& json, const Field& field,
                                                   T& record) {
        const std::string name(field.name);
        const auto found = json.find(name);
        if (found == json.end()) {
            return JsonReadError{name, "missing"};
        }
        if (auto error =
                JsonCodec<typename Field::MemberType>::Read(*found, record.*field.member)) {
            return json_detail::Below(name, std::move(error));
        }
        return std::nullopt;
    }
};

}  // namespace engine
