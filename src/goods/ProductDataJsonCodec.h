#pragma once

#include <string>

#include "goods/ProductData.h"
#include "platform/content/JsonCodec.h"

// Stored records (customers' and cars' orders) name a product by its ID and read it back to
// the loaded definition, so saved orders survive a restart.
template <>
struct engine::JsonCodec<ProductData*> {
    static OrderedJson Write(const ProductData* product) {
        return product ? OrderedJson(product->ID()) : OrderedJson(nullptr);
    }

    static std::optional<JsonReadError> Read(const OrderedJson& json, ProductData*& product) {
        int id = 0;
        if (auto error = JsonCodec<int>::Read(json, id)) {
            return error;
        }
        product = ProductData::FindByID(id);
        if (!product) {
            return JsonFailure("unknown product " + std::to_string(id));
        }
        return std::nullopt;
    }
};
