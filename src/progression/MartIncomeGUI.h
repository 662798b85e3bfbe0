#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "progression/MartIncomItemUI.h"
#include "ui/BaseGUI.h"

// The mart income screen ("MartIncomeGUI"): one row per map, made once when the screen is
// created and refreshed at every opening. The rows' countdowns run on while the screen is
// closed. Its close button is a CloseButton, as on every screen.
class MartIncomeGUI : public NimloExtension::GUI::BaseGUI {
public:
    void SetUp() override;
    void OnDestroy() override;
    void Open(const std::vector<std::any>& initParams, std::function<void()> finish) override;

    // One row per map of DataManager::MapCount, in map order.
    void SetUpItems();
    // Closes the screen and loads the map, when it is unlocked and has a scene; otherwise
    // says why in the log and stays.
    void OnGoToMap(int mapIndex);

    const std::vector<engine::Ref<MartIncomItemUI>>& SpawnedItems() const { return spawnedItems; }

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("itemPrefab", &MartIncomeGUI::itemPrefab).Required();
        r.Field("itemParent", &MartIncomeGUI::itemParent);
    }

private:
    engine::Ref<MartIncomItemUI> itemPrefab;  // the row template, a prefab asset
    engine::Ref<engine::Transform> itemParent;
    std::vector<engine::Ref<MartIncomItemUI>> spawnedItems;
};
