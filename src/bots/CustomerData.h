#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/content/JsonCodec.h"
#include "vehicles/ProductRequirement.h"

// One stored customer. The vectors are texts such as "(12.50, 0.00, -3.25)"; the member names
// (the misspelt "Euleur" included) are part of the save and kept letter for letter.
struct CustomerData {
    std::string Vector3Position;
    std::string Vector3LocalEuleurAngle;
    std::vector<ProductRequirement> CustomerRequirement;

    static auto JsonFields() {
        return std::tuple{
            engine::JsonField{"Vector3Position", &CustomerData::Vector3Position},
            engine::JsonField{"Vector3LocalEuleurAngle", &CustomerData::Vector3LocalEuleurAngle},
            engine::JsonField{"CustomerRequirement", &CustomerData::CustomerRequirement}};
    }
};
