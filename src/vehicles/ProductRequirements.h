#pragma once

#include <tuple>
#include <vector>

#include "vehicles/ProductRequirement.h"

// The stored wrapper of an order list: {"Requirements":[...]}.
struct ProductRequirements {
    std::vector<ProductRequirement> Requirements;

    static auto JsonFields() {
        return std::tuple{engine::JsonField{"Requirements", &ProductRequirements::Requirements}};
    }
};
