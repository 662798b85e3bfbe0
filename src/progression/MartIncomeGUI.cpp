/*
 * Builds the list of mart rows and acts on their go buttons. SetUp creates the rows and subscribes
 * to each one, Open only refreshes what they show, and a click comes back through OnGoToMap, which
 * decides whether to travel.
 */
#include "progression/MartIncomeGUI.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void MartIncomeGUI::SetUp() {
    SetUpItems();
}

void MartIncomeGUI::OnDestroy() {
    for (const engine::Ref<MartIncomItemUI>& row : spawnedItems) {
        if (row) {
            row->OnGoToMapEvent.RemoveListener(this);
        }
    }
}

void MartIncomeGUI::Open(const std::vector<std::any>& initParams, std::function<void()> finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // Only the figures and marks are refreshed here; restarting the timers is not needed, as they
    // were started in SetUpItems.
    for (const engine::Ref<MartIncomItemUI>& row : spawnedItems) {
        if (row) {
            row->ResetInfor();
        }
    }
}

void MartIncomeGUI::SetUpItems() {
    const DataManager* data = DataManager::Ins();
    if (!data || !itemPrefab) {
        return;
    }
    // Without a separate parent the rows go directly under the screen's own transform.
    engine::Transform* parent = itemParent ? itemParent.Get() : &GetTransform();
    for (int map = 0; map < data->MapCount(); ++map) {
        MartIncomItemUI* row = GetWorld().Instantiate(*itemPrefab, parent);
        // Named by mart, so the console and the log can tell the rows apart.
        row->GetGameObject().SetName(fmt::format("Mart {}", map + 1));
        spawnedItems.emplace_back(row);
        row->SetUp(map);
        row->OnGoToMapEvent.AddListener(this, [this](int index) { OnGoToMap(index); });
    }
}

void MartIncomeGUI::OnGoToMap(int mapIndex) {
    const DataManager* data = DataManager::Ins();
    // Go buttons also show on locked rows, so the lock is checked here. An unlocked map must also
    // exist in the game before the screen closes.
    if (!data || !data->IsMapUnlocked(mapIndex) || !GameManager::MapExists(mapIndex)) {
        engine::Debug::LogWarning(
            fmt::format("MartIncomeGUI: mart {} is {}, so the go button stays here", mapIndex + 1,
                        data && data->IsMapUnlocked(mapIndex) ? "not in the game" : "locked"));
        return;
    }
    Close(nullptr);
    if (GameManager* game = GameManager::Ins()) {
        game->LoadMap(mapIndex);
    }
}
