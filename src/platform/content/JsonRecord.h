#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/JsonCodec.h"

namespace engine {

template <class T>
struct JsonReadResult {
    bool ok = false;
    T value{};          // the record read; default-valued when reading failed
    std::string error;  // e.g. "Datas[1].ProductID: expected an integer"; empty when ok

    explicit operator bool() const { return ok; }
};

// The text form of the records the game keeps in the preference store, as the engine's JSON
// utility writes them: compact, members in declaration order, e.g.
// {"count":3,"speed":2.5,"label":"shelf"}. The top level is always a record (see JsonCodec.h
// for how a record declares its members and how a member type can be stored differently).
//
// Reading is strict: it accepts what Write produces and rejects anything else (bad JSON,
// another kind at the top, a missing, unknown, repeated or wrongly typed member, an integer
// beyond its type) with a message naming the member path. Nothing throws out of Read.
class JsonRecord {
public:
    template <JsonRecordType T>
    static std::string Write(const T& record) {
        return Compact(JsonCodec<T>::Write(record));
    }

    template <JsonRecordType T>
    static JsonReadResult<T> Read(std::string_view text) {
        JsonReadResult<T> result;
        try {
            OrderedJson json;
            std::optional<JsonReadError> error = Parse(text, json);
            if (!error && !json.is_object()) {
                error = JsonFailure("expected an object at the top level");
            }
            if (!error) {
                error = JsonCodec<T>::Read(json, result.value);
            }
            if (error) {
                result.value = T{};
                result.error = error->Text();
                return result;
            }
        } catch (const std::exception& exception) {
            // Only a custom codec or an allocation failure can get here.
            result.value = T{};
            result.error = std::string("could not be read: ") + exception.what();
            return result;
        }
        result.ok = true;
        return result;
    }

    // The compact text of a JSON tree; floating-point numbers as their shortest round-trip
    // text, strings with invalid UTF-8 replaced rather than thrown on.
    static std::string Compact(const OrderedJson& json);

    // Parses `text`, rejecting what the JSON grammar allows but the writer never produces: a
    // member name repeated within one object.
    static std::optional<JsonReadError> Parse(std::string_view text, OrderedJson& json);
};

}  // namespace engine
