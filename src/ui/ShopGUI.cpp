/*
 * Fills the shop once and then keeps its preview figure in step with the store's hat. SetUp makes
 * the figure before it pushes the selected hat through OnSkinChange, because that handler does
 * nothing without a figure. Choosing a cell only moves the selection here; the figure changes when
 * DataManager raises OnCurrentHatChange.
 */
#include "ui/ShopGUI.h"

#include "data/DataManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void ShopGUI::SetUp() {
    SetUpPreview();
    SetUpItems();
    DataManager::OnCurrentHatChange.AddListener(this,
                                                [this](HatData* data) { OnSkinChange(data); });
    if (const DataManager* store = DataManager::Ins()) {
        OnSkinChange(store->SelectedHat());
    }
}

void ShopGUI::OnDestroy() {
    // The listeners capture `this`, so they are removed, by the same owner key, before the screen
    // goes.
    DataManager::OnCurrentHatChange.RemoveListener(this);
    for (const engine::Ref<HatItem>& item : spawnedItems) {
        if (item) {
            item->OnSelected.RemoveListener(this);
        }
    }
    // The figure was made without a parent and outlives map loads, so it has to be destroyed here.
    if (playerSkinController) {
        GetWorld().Destroy(&playerSkinController->GetGameObject());
    }
}

void ShopGUI::SetUpPreview() {
    if (!previewPrefab) {
        return;
    }
    // At the template's own place, away from every mart, and kept across map loads as the
    // screen itself is.
    PlayerSkinController* preview = GetWorld().Instantiate(*previewPrefab);
    GetWorld().DontDestroyOnLoad(preview->GetGameObject());
    playerSkinController = preview;
    if (previewImage) {
        previewImage->SetCamera(preview->GetComponentInChildren<engine::Camera>());
    }
}

void ShopGUI::SetUpItems() {
    const DataManager* store = DataManager::Ins();
    if (!store || !store->ListHatData() || !hatItemPrefab) {
        return;
    }
    engine::Transform* parent = itemParent ? itemParent.Get() : &GetTransform();
    for (HatData* data : store->ListHatData()->Datas()) {
        HatItem* item = GetWorld().Instantiate(*hatItemPrefab, parent);
        // Named by hat, so the console and the log can tell the cells apart.
        item->GetGameObject().SetName(data->ID());
        spawnedItems.emplace_back(item);
        // Hooked before SetUp, so that a selection raised during the cell's own set-up would be
        // heard too.
        item->OnSelected.AddListener(this,
                                     [this](HatItem* selected) { OnSelectHatItem(selected); });
        item->SetUp(data);
    }
}

void ShopGUI::OnSelectHatItem(HatItem* item) {
    // Choosing the same item again leaves its frame alone.
    if (selectedHatItem && selectedHatItem.Get() != item) {
        selectedHatItem->Select(false);
    }
    selectedHatItem = item;
}

void ShopGUI::OnSkinChange(HatData* data) {
    if (playerSkinController) {
        playerSkinController->ChangeHat(data);
    }
}
