#pragma once

#include "data/HatData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One cell of the hat shop: the hat's icon at its own size, its price (coin mark) or the ad
// mark while it is locked, and the frame while it is the one worn. A click wears an unlocked
// hat, or unlocks a locked one for coins or after a rewarded ad, and wears it at once.
class HatItem : public engine::Behaviour {
public:
    static constexpr const char* AD_PLACEMENT = "get_hat";

    // Raised with this item when it becomes the selected one.
    engine::Event<HatItem*> OnSelected;

    // Takes the cell's own button: a cell works from the moment it is made.
    void Awake() override;
    void OnDestroy() override;

    void SetUp(HatData* data);
    // Shows or hides the frame; selecting also puts the hat on (player and preview), stores
    // it as the worn one and raises OnSelected.
    void Select(bool isSelect);
    void OnClickButton();
    // Without enough coins nothing changes here: the store's money warning shakes the coin bar.
    void UnlockByCoin();
    // Without an ad service the hat unlocks at once; otherwise only a watched ad unlocks it.
    void UnlockByAds();
    void Unlock();

    HatData* CurrentData() const { return currentData; }
    bool IsSelected() const;
    engine::Image* IconImage() const { return iconImage.Get(); }
    engine::GameObject* SelectedFrame() const { return selectedFrame.Get(); }
    engine::GameObject* CoinGroup() const { return coinGroup.Get(); }
    engine::GameObject* AdsGroup() const { return adsGroup.Get(); }
    engine::Text* CoinValueText() const { return coinValueText.Get(); }
    engine::Button* CellButton() const { return m_Button.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("iconImage", &HatItem::iconImage);
        r.Field("SelectedFrame", &HatItem::selectedFrame);
        r.Field("coinGroup", &HatItem::coinGroup);
        r.Field("coinValueText", &HatItem::coinValueText);
        r.Field("adsGroup", &HatItem::adsGroup);
    }

private:
    void HideMarks();

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> selectedFrame;
    engine::Ref<engine::GameObject> coinGroup;
    engine::Ref<engine::Text> coinValueText;
    engine::Ref<engine::GameObject> adsGroup;
    engine::Ref<engine::Button> m_Button;
    HatData* currentData = nullptr;
};
