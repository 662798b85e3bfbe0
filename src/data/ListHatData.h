/*
 * Holds the hat catalogue as pointers; DataManager::SelectedHat scans it in order, so with
 * duplicate IDs the earlier hat wins.
 */
#pragma once

#include <vector>

#include "data/HatData.h"
#include "platform/core/Asset.h"

// Every hat of the game, in shop order.
class ListHatData : public engine::Asset {
public:
    const std::vector<HatData*>& Datas() const { return datas; }
    void SetDatas(std::vector<HatData*> value) { datas = std::move(value); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Datas", &ListHatData::datas);
    }

private:
    std::vector<HatData*> datas;
};
