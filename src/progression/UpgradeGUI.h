#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/UpgradeItem.h"
#include "progression/UpgradeTab.h"
#include "ui/BaseGUI.h"

class UpgradeData;

// The upgrade screen ("UpgradesGUI"): the current map's upgrades in tabs, tab i listing the
// map's upgrade list i, each row selling the next level for coins or an ad.
//
// Its first opening makes tab 0 current and lists it; later openings keep the tab and the
// rows as they were left. The screen outlives map loads, so an opening in another map than
// the one its rows were listed for starts over as a first opening does, with that map's
// upgrades. Rows are made as the longest list needs them and never destroyed.
//
// A purchase plays the upgrade sound and hides the main panel while the upgraders' camera
// shows the upgraded object:
//   t = 0                 level stored, sound, main panel hidden
//   t = timeShowUpgrade   main panel shown again (unscaled time; a later purchase restarts it)
class UpgradeGUI : public NimloExtension::GUI::BaseGUI {
public:
    void Start() override;
    void OnDestroy() override;
    void Open(const std::vector<std::any>& initParams, std::function<void()> finish) override;

    void OnSelectedTab(UpgradeTab* tab);
    // Shows one row per upgrade, making rows as needed and hiding the rest.
    void SetUpList(const std::vector<UpgradeData*>& datas);
    void OnUpgrade();
    void OnClickExitButton();

    const std::vector<engine::Ref<UpgradeTab>>& Tabs() const { return tabs; }
    // Every row made so far, hidden ones included, in list order.
    const std::vector<engine::Ref<UpgradeItem>>& Items() const { return upgradeItems; }
    // The current tab; null before the first opening.
    UpgradeTab* SelectedTab() const { return selectedTab.Get(); }
    engine::GameObject* MainPopup() const { return mainPopup.Get(); }

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("mainPopup", &UpgradeGUI::mainPopup);
        r.Field("timeShowUpgrade", &UpgradeGUI::timeShowUpgrade);
        r.Field("backgroundImage", &UpgradeGUI::backgroundImage);
        r.Field("ExitButton", &UpgradeGUI::exitButton);
        r.Field("upgradeItemsParent", &UpgradeGUI::upgradeItemsParent);
        r.Field("upgradeItemPrefab", &UpgradeGUI::upgradeItemPrefab);
        r.Field("tabs", &UpgradeGUI::tabs);
        r.Field("upgradeAudio", &UpgradeGUI::upgradeAudio);
    }

private:
    // Tab 0 current, as on the first opening, listing the given map's first list.
    void StartOver(int mapIndex);
    void ListTab(int index);
    // The map's upgrade list `index`; empty (with a warning) when the map's catalogue has no
    // such list, so a tab without one shows no rows.
    const std::vector<UpgradeData*>& ListOf(int mapIndex, int index) const;
    UpgradeItem* MakeRow();
    static int CurrentMapIndex();

    engine::Ref<engine::GameObject> mainPopup;
    float timeShowUpgrade = 1.0f;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Transform> upgradeItemsParent;
    engine::Ref<UpgradeItem> upgradeItemPrefab;
    std::vector<engine::Ref<UpgradeTab>> tabs;
    engine::AudioClip* upgradeAudio = nullptr;
    std::vector<engine::Ref<UpgradeItem>> upgradeItems;
    engine::Ref<UpgradeTab> selectedTab;
    int listedMapIndex = -1;  // the map whose upgrades the rows show; -1 before the first
};
