#pragma once

#include <vector>

#include "data/ListUpgradeDatas.h"
#include "platform/core/Asset.h"

// The upgrades of one map, one list per tab of the upgrade screen. Every level of every
// upgrade here counts towards the map's progress total.
class MapUpgradeDatas : public engine::Asset {
public:
    const std::vector<ListUpgradeDatas>& Datas() const { return datas; }
    void SetDatas(std::vector<ListUpgradeDatas> value) { datas = std::move(value); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Datas", &MapUpgradeDatas::datas);
    }

private:
    std::vector<ListUpgradeDatas> datas;
};
