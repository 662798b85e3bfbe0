#pragma once

#include <tuple>
#include <vector>

#include "bots/ShelfStateData.h"

// The stored shelf demand of one mart: {"Datas":[{"ProductID":..,"NumCustomerNeedStore":..}]}.
struct ListShelfStateData {
    std::vector<ShelfStateData> Datas;

    static auto JsonFields() {
        return std::tuple{engine::JsonField{"Datas", &ListShelfStateData::Datas}};
    }
};
