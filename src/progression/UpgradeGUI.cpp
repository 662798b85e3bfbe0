/*
 * Fills one growing pool of rows from the upgrade list picked by the current map and the current
 * tab. Start numbers the tabs and subscribes to them; after that an opening or a tab tap ends in
 * ListOf, which finds the list, and SetUpList, which puts it on the rows. selectedTab and
 * listedMapIndex carry the state from one opening to the next. A row reports its level change back
 * through OnUpgrade, which takes the main panel away for a while.
 */
#include "progression/UpgradeGUI.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/UpgradeData.h"
#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"

void UpgradeGUI::Start() {
    if (exitButton) {
        exitButton->onClick.AddListener(this, [this] { OnClickExitButton(); });
    }
    // The index is the slot in tabs, null slots counted, so an empty slot leaves a gap and the
    // tabs after it still match their upgrade lists.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (UpgradeTab* tab = tabs[i].Get()) {
            tab->OnSelectTab.AddListener(this,
                                         [this](UpgradeTab* selected) { OnSelectedTab(selected); });
            tab->SetIndex(static_cast<int>(i));
        }
    }
}

void UpgradeGUI::OnDestroy() {
    if (exitButton) {
        exitButton->onClick.RemoveListener(this);
    }
    for (const engine::Ref<UpgradeTab>& tab : tabs) {
        if (tab) {
            tab->OnSelectTab.RemoveListener(this);
        }
    }
}

void UpgradeGUI::Open(const std::vector<std::any>& initParams, std::function<void()> finish) {
    BaseGUI::Open(initParams, std::move(finish));
    const int mapIndex = CurrentMapIndex();
    // No selected tab means a first opening, or a screen without tabs, which then lists upgrade
    // list 0 each time.
    if (!selectedTab || mapIndex != listedMapIndex) {
        StartOver(mapIndex);
        return;
    }
    // Rows are filled again on every opening: a machine bought or a worker hired since the last
    // one must show its upgrade at once, not "?????" until the player switches tabs.
    SetUpList(ListOf(mapIndex, selectedTab->Index()));
}

void UpgradeGUI::OnSelectedTab(UpgradeTab* tab) {
    // The first tab current since the first opening may be tapped itself: it stays selected.
    if (UpgradeTab* previous = selectedTab.Get(); previous && previous != tab) {
        previous->ShowSelected(false);
        previous->SetIsSelected(false);
    }
    // The tapped tab set its own selected flag before raising the event and switches its icon
    // after it, so only the previous tab is changed here.
    selectedTab = tab;
    ListTab(tab ? tab->Index() : 0);
}

// Grows the pool first, then walks all of it. With 5 rows and 3 upgrades, rows 0 to 2 are filled
// and rows 3 and 4 are hidden; with 7 upgrades, two rows are made.
void UpgradeGUI::SetUpList(const std::vector<UpgradeData*>& datas) {
    while (upgradeItems.size() < datas.size()) {
        UpgradeItem* row = MakeRow();
        if (!row) {
            // Without a new row the size never reaches datas.size(), so going on would loop
            // forever.
            break;
        }
        upgradeItems.emplace_back(row);
    }
    const engine::VectorSprite* background = selectedTab ? selectedTab->ItemBGSprite() : nullptr;
    for (std::size_t i = 0; i < upgradeItems.size(); ++i) {
        UpgradeItem* row = upgradeItems[i].Get();
        if (!row) {
            continue;
        }
        const bool shown = i < datas.size();
        row->GetGameObject().SetActive(shown);
        if (shown) {
            row->SetUp(datas[i]);
            // A tab without a background sprite leaves the row with the one it had.
            if (background) {
                row->SetBG(background);
            }
        }
    }
}

void UpgradeGUI::OnUpgrade() {
    if (AudioManager* audio = AudioManager::Ins(); audio && upgradeAudio) {
        audio->PlaySFX(upgradeAudio);
    }
    engine::GameObject* panel = mainPopup.Get();
    if (!panel) {
        return;
    }
    panel->SetActive(false);
    const engine::TweenId id(InstanceId());
    // The pending call that would show the panel is dropped first; otherwise a purchase at 0.6 s
    // into a 1 s wait would see the panel return after 0.4 s.
    engine::Tweens::Kill(id, false);
    // Holds the popup reference instead of this screen, so the call needs only the popup to be
    // alive.
    engine::Tweens::DelayedCall(timeShowUpgrade, [popup = mainPopup] {
        if (popup) {
            popup->SetActive(true);
        }
    }).SetId(id);
}

void UpgradeGUI::OnClickExitButton() {
    Close(nullptr);
}

void UpgradeGUI::StartOver(int mapIndex) {
    // The old tab is cleared before the first one is drawn as selected: they may be the same tab,
    // and the other order would leave it drawn as deselected.
    if (UpgradeTab* previous = selectedTab.Get()) {
        previous->ShowSelected(false);
        previous->SetIsSelected(false);
    }
    selectedTab = tabs.empty() ? engine::Ref<UpgradeTab>() : tabs.front();
    if (selectedTab) {
        selectedTab->ShowSelected(true);
    }
    listedMapIndex = mapIndex;
    SetUpList(ListOf(mapIndex, 0));
}

void UpgradeGUI::ListTab(int index) {
    listedMapIndex = CurrentMapIndex();
    SetUpList(ListOf(listedMapIndex, index));
}

const std::vector<UpgradeData*>& UpgradeGUI::ListOf(int mapIndex, int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<UpgradeData*> none;
    const DataManager* data = DataManager::Ins();
    const MapUpgradeDatas* upgrades = data ? data->GetMapUpgradeDatas(mapIndex) : nullptr;
    if (!upgrades) {
        return none;
    }
    // With 4 lists the valid indices are 0 to 3. The sign is tested before the cast to size_t
    // below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(upgrades->Datas().size())) {
        engine::Debug::LogWarning(fmt::format(
            "{}: tab {} has no upgrade list in map {}'s upgrades (they have {}), so it shows "
            "no rows",
            GetGameObject().Path(), index, mapIndex, upgrades->Datas().size()));
        return none;
    }
    return upgrades->Datas()[static_cast<std::size_t>(index)].datas;
}

UpgradeItem* UpgradeGUI::MakeRow() {
    if (!upgradeItemPrefab) {
        engine::Debug::LogWarning(
            fmt::format("{} has no upgradeItemPrefab, so it shows no more than {} upgrades",
                        GetGameObject().Path(), upgradeItems.size()));
        return nullptr;
    }
    // Without a parent set for the rows they go directly under the screen.
    engine::Transform* parent = upgradeItemsParent ? upgradeItemsParent.Get() : &GetTransform();
    UpgradeItem* row = GetWorld().Instantiate(*upgradeItemPrefab, parent);
    // Numbered, so the console can name each row's buttons by path.
    row->GetGameObject().SetName(fmt::format("UpgradeItem {}", upgradeItems.size() + 1));
    row->OnUpgrade.AddListener(this, [this] { OnUpgrade(); });
    return row;
}

int UpgradeGUI::CurrentMapIndex() {
    const GameManager* game = GameManager::Ins();
    return game ? game->CurrentMapIndex() : 0;
}
