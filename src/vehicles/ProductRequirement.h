#pragma once

#include <tuple>

#include "goods/ProductDataJsonCodec.h"

// One order line of a customer or a car: a product, how many were handed over, how many are
// wanted. Fillers raise CurrentQuantity one unit at a time and stop at TotalQuantity.
// Member names are stored in saves and kept letter for letter.
struct ProductRequirement {
    ProductData* Product = nullptr;  // shared definition, not owned
    int CurrentQuantity = 0;
    int TotalQuantity = 0;

    static auto JsonFields() {
        return std::tuple{
            engine::JsonField{"Product", &ProductRequirement::Product},
            engine::JsonField{"CurrentQuantity", &ProductRequirement::CurrentQuantity},
            engine::JsonField{"TotalQuantity", &ProductRequirement::TotalQuantity}};
    }
};
