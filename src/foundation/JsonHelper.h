#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/content/JsonCodec.h"
#include "platform/content/JsonRecord.h"

// Reads a bare JSON array of records, which the record reader cannot take at the top level.
class JsonHelper {
public:
    template <engine::JsonCodable T>
    struct Wrapper {
        std::vector<T> array;

        static auto JsonFields() { return std::tuple{engine::JsonField{"array", &Wrapper::array}}; }
    };

    // The elements, or, when the text is not such an array, nothing with the problem in
    // `error` (member paths start at "array"), for the caller to report with its source.
    template <engine::JsonCodable T>
    static engine::JsonReadResult<std::vector<T>> GetJsonArray(std::string_view json) {
        auto read = engine::JsonRecord::Read<Wrapper<T>>("{ \"array\": " + std::string(json) + "}");
        engine::JsonReadResult<std::vector<T>> result;
        result.ok = read.ok;
        result.value = std::move(read.value.array);
        result.error = std::move(read.error);
        return result;
    }
};
