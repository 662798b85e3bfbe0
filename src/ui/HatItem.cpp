/*
 * Fills a shop cell from a HatData and turns clicks into wearing or unlocking it. SetUp has to
 * come first, because clicks do nothing without currentData. Both ways of unlocking end in Unlock,
 * which marks the hat and passes through Select(true), where the change is announced and stored.
 */
#include "ui/HatItem.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "services/AdManager.h"

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) {
        object->SetActive(visible);
    }
}

}  // namespace

void HatItem::Awake() {
    m_Button = GetComponent<engine::Button>();
    if (m_Button) {
        m_Button->onClick.AddListener(this, [this] { OnClickButton(); });
    }
}

void HatItem::OnDestroy() {
    if (m_Button) {
        m_Button->onClick.RemoveListener(this);
    }
}

void HatItem::SetUp(HatData* data) {
    currentData = data;
    if (!data) {
        return;
    }
    if (iconImage) {
        iconImage->SetSprite(data->Avatar());
        iconImage->SetNativeSize();
    }
    if (coinValueText) {
        coinValueText->SetText(fmt::format("{}", data->Cost()));
    }
    HideMarks();
    const DataManager* store = DataManager::Ins();
    // For the worn hat this is a full Select, so filling its cell raises the selection events
    // again.
    Select(store && store->SelectedHatID() == data->ID());
    if (!data->IsUnlocked()) {
        Show(data->UnlockType() == HatUnlockType::Coin ? coinGroup.Get() : adsGroup.Get(), true);
    }
}

bool HatItem::IsSelected() const {
    // The frame's own active flag is the selected state; a cell without a frame never counts as
    // selected.
    return selectedFrame && selectedFrame->ActiveSelf();
}

void HatItem::Select(bool isSelect) {
    Show(selectedFrame.Get(), isSelect);
    if (!isSelect || !currentData) {
        return;
    }
    // Raised before the ID is stored, so listeners should use the hat they are handed, not
    // SelectedHatID.
    DataManager::OnCurrentHatChange.Invoke(currentData);
    if (DataManager* store = DataManager::Ins()) {
        store->SetSelectedHatID(currentData->ID());
    }
    OnSelected.Invoke(this);
}

void HatItem::OnClickButton() {
    if (!currentData) {
        return;
    }
    if (currentData->IsUnlocked()) {
        Select(true);
    } else if (currentData->UnlockType() == HatUnlockType::WatchAds) {
        UnlockByAds();
    } else {
        UnlockByCoin();
    }
}

void HatItem::UnlockByCoin() {
    DataManager* store = DataManager::Ins();
    // UseCoin is tested last, so no coins are spent when there is no hat to unlock.
    if (currentData && store && store->UseCoin(currentData->Cost())) {
        Unlock();
    }
}

void HatItem::UnlockByAds() {
    AdManager* ads = AdManager::Ins();
    if (!ads) {
        Unlock();
        return;
    }
    // The ad can outlast the cell, so the callback holds a Ref and checks it.
    ads->ShowRewardedVideo(AD_PLACEMENT, [self = engine::Ref<HatItem>(this)](bool rewarded) {
        if (self && rewarded) {
            self->Unlock();
        }
    });
}

void HatItem::Unlock() {
    if (!currentData) {
        return;
    }
    // Set before Select, so its listeners already see the hat as unlocked.
    currentData->SetIsUnlocked(true);
    Select(true);
    HideMarks();
}

void HatItem::HideMarks() {
    Show(coinGroup.Get(), false);
    Show(adsGroup.Get(), false);
}
