#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/CameraImage.h"
#include "player/PlayerSkinController.h"
#include "ui/BaseGUI.h"
#include "ui/HatItem.h"

class HatData;

// The hat shop ("ShopGUI"): a cell per hat of the catalogue, made once when the screen is
// created, and a preview figure wearing the selected hat, drawn in the panel by a
// CameraImage. The figure is a copy of the preview template, kept far below the marts so
// only the preview's own camera sees it. Its close button is a CloseButton, as on every
// screen.
class ShopGUI : public NimloExtension::GUI::BaseGUI {
public:
    void SetUp() override;
    void OnDestroy() override;

    // Hides the frame of the item selected before, if it is another one.
    void OnSelectHatItem(HatItem* item);
    void OnSkinChange(HatData* data);

    const std::vector<engine::Ref<HatItem>>& SpawnedItems() const { return spawnedItems; }
    HatItem* SelectedHatItem() const { return selectedHatItem.Get(); }
    PlayerSkinController* PreviewSkin() const { return playerSkinController.Get(); }
    engine::CameraImage* PreviewImage() const { return previewImage.Get(); }

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("itemParent", &ShopGUI::itemParent);
        r.Field("hatItemPrefab", &ShopGUI::hatItemPrefab).Required();
        r.Field("previewPrefab", &ShopGUI::previewPrefab).Required();
        r.Field("previewImage", &ShopGUI::previewImage);
    }

private:
    void SetUpItems();
    void SetUpPreview();

    engine::Ref<engine::Transform> itemParent;
    engine::Ref<HatItem> hatItemPrefab;               // the cell template, a prefab asset
    engine::Ref<PlayerSkinController> previewPrefab;  // the preview figure, a prefab asset
    engine::Ref<engine::CameraImage> previewImage;
    engine::Ref<PlayerSkinController> playerSkinController;
    engine::Ref<HatItem> selectedHatItem;
    std::vector<engine::Ref<HatItem>> spawnedItems;
};
