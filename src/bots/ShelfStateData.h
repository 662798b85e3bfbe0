#pragma once

#include <tuple>

#include "platform/content/JsonCodec.h"

// The stored demand of one shelf; member names are part of the save and kept letter for letter.
struct ShelfStateData {
    int ProductID = 0;
    int NumCustomerNeedStore = 0;

    static auto JsonFields() {
        return std::tuple{
            engine::JsonField{"ProductID", &ShelfStateData::ProductID},
            engine::JsonField{"NumCustomerNeedStore", &ShelfStateData::NumCustomerNeedStore}};
    }
};
