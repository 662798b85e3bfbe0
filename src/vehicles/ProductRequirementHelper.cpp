/*
 * Converts order lists to and from JSON through the ProductRequirements wrapper, and works out
 * whether a list is complete and what it is worth.
 */
#include "vehicles/ProductRequirementHelper.h"

#include "platform/content/JsonRecord.h"
#include "platform/core/Debug.h"
#include "vehicles/ProductRequirements.h"

std::string ProductRequirementHelper::ToJson(const std::vector<ProductRequirement>& data) {
    return engine::JsonRecord::Write(ProductRequirements{data});
}

std::vector<ProductRequirement> ProductRequirementHelper::FromJson(std::string_view jsonData) {
    auto read = engine::JsonRecord::Read<ProductRequirements>(jsonData);
    if (!read) {
        engine::Debug::LogError("A stored order does not read (" + read.error + "); it is dropped");
        return {};
    }
    // Without the move, returning a member of the local result would copy the vector.
    return std::move(read.value.Requirements);
}

bool ProductRequirementHelper::IsMeetRequirements(const std::vector<ProductRequirement>& data) {
    for (const ProductRequirement& line : data) {
        if (line.CurrentQuantity < line.TotalQuantity) {
            return false;
        }
    }
    return true;
}

int ProductRequirementHelper::GetTotalPrice(const std::vector<ProductRequirement>& data) {
    int total = 0;
    for (const ProductRequirement& line : data) {
        // A line without a product adds nothing. The wanted amount counts, so 2 of 5 handed over
        // at price 3 adds 15.
        if (line.Product) {
            total += line.TotalQuantity * line.Product->Price();
        }
    }
    return total;
}
