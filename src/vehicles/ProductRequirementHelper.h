#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vehicles/ProductRequirement.h"

// The shared operations on order lists.
class ProductRequirementHelper {
public:
    static std::string ToJson(const std::vector<ProductRequirement>& data);
    // A text that does not read (a damaged save) gives an empty order and one log line.
    static std::vector<ProductRequirement> FromJson(std::string_view jsonData);
    // True when every line has all it wants; true for an empty order.
    static bool IsMeetRequirements(const std::vector<ProductRequirement>& data);
    // The value of the whole order, delivered or not.
    static int GetTotalPrice(const std::vector<ProductRequirement>& data);
};
