#pragma once

#include <tuple>
#include <vector>

#include "bots/CustomerData.h"

// The stored customers of one mart, in spawn order: {"Datas":[...]}.
struct CustomerDatas {
    std::vector<CustomerData> Datas;

    static auto JsonFields() {
        return std::tuple{engine::JsonField{"Datas", &CustomerDatas::Datas}};
    }
};
