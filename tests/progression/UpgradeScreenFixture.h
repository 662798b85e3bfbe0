/*
 * Assembles an in-memory save, the managers, two maps and an upgrade screen from code, so tests of
 * the screen and its rows need no content files. Derived tests fill the maps with AddRecord, call
 * Open, and then act through Tap and TapTab, each of which also runs a frame. Results are read
 * back through Row, ShownRows and ShownIds, or from the records and managers directly. The world
 * owns the objects it creates, while the fixture keeps the maps, records and sprites they point
 * to.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/MapUpgradeDatas.h"
#include "data/UpgradeData.h"
#include "flow/GameManager.h"
#include "foundation/ReflectedField.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/UpgradeGUI.h"
#include "progression/UpgradeItem.h"
#include "progression/UpgradeTab.h"

namespace upgrade_screen_test {

constexpr double FRAME = 1.0 / 60.0;
// Handed to the screen in MakeScreen and used by tests to work out how many frames the main panel
// stays hidden: 60 at this FRAME.
constexpr float TIME_SHOW_UPGRADE = 1.0f;

// One purchasable level per letter: 'c' a coin level, 'a' an ad level; costs 50, 100, 150, ...
inline std::vector<UpgradeLevel> Levels(const std::string& kinds) {
    std::vector<UpgradeLevel> levels;
    for (char kind : kinds) {
        // The size is read before the new level is added, so "cac" gives 50, 100, 150 with the
        // second as an ad level. A letter other than 'a' makes a coin level.
        levels.push_back({static_cast<int>(levels.size() + 1) * 50,
                          kind == 'a' ? UpgradeType::WatchAds : UpgradeType::Coin});
    }
    return levels;
}

// A save, the store and the game manager, two maps' upgrade lists and an upgrade screen with
// three tabs, built as the screen template builds it (the main panel, the tabs, a list parent
// and a row template with every widget of a row). The save is declared first so it outlives
// the world's objects.
class UpgradeScreenFixture : public ::testing::Test {
protected:
    UpgradeScreenFixture() {
        // The store has to be installed before the managers are created, so that what they read
        // and write goes to memory.
        engine::PlayerPrefs::Use(store.get());
        game = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine::GameObject* dataObject = world.CreateGameObject("DataManager");
        // Kept inactive until the maps are set, so the manager doesn't start without its upgrade
        // lists.
        dataObject->SetActive(false);
        data = dataObject->AddComponent<DataManager>();
        data->SetMapUpgradeDatas({&maps[0], &maps[1]});
        dataObject->SetActive(true);
        // The template comes first because MakeScreen stores it in the screen's prefab field.
        rowTemplate = MakeRowTemplate();
        MakeScreen();
    }
    ~UpgradeScreenFixture() override {
        // The world quits while the store is still installed, so objects can still use preferences
        // as they shut down. The global pointer is cleared before the store itself is destroyed
        // with the members.
        world.Quit();
        engine::PlayerPrefs::Use(nullptr);
    }

    // A record of map `map`'s list `list`, available unless told otherwise.
    UpgradeData& AddRecord(int map, int list, const std::string& id, const std::string& kinds,
                           bool available = true) {
        // Each record is allocated on its own, so the reference returned and the pointers in the
        // lists stay valid when the vector grows.
        auto& record = *records.emplace_back(std::make_unique<UpgradeData>());
        record.SetID(id);
        record.SetName("Speed");
        record.SetOwnerName("Oven");
        record.SetAvatar(&avatar);
        record.SetUpgradeLevelDatas(Levels(kinds));
        record.SetIsUnlocked(available);
        std::vector<ListUpgradeDatas> lists = maps[map].Datas();
        // The list count grows when needed and never shrinks: adding to list 2 of an empty map
        // makes three lists, the first two empty. The changed copy is then handed back with
        // SetDatas.
        lists.resize(std::max<std::size_t>(lists.size(), list + 1));
        lists[list].datas.push_back(&record);
        maps[map].SetDatas(std::move(lists));
        return record;
    }

    void Open() {
        screen->Open({}, nullptr);
        Frames(1);
    }
    void Close() {
        screen->Close(nullptr);
        Frames(1);
    }
    void Tap(engine::Button* button) {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on after
        // the failure is recorded.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << "only a shown button is tapped";
        button->onClick.Invoke();
        Frames(1);
    }
    void TapTab(int index) { Tap(tabs[index]->GetComponent<engine::Button>()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    // Indexes all the rows made, hidden ones included, so it matches ShownRows only while the rows
    // on show come first. An index past the end throws.
    UpgradeItem& Row(std::size_t index) const { return *screen->Items().at(index).Get(); }
    // The rows on show, in list order.
    std::vector<UpgradeItem*> ShownRows() const {
        std::vector<UpgradeItem*> shown;
        for (const auto& row : screen->Items()) {
            // Rows left over from a longer tab stay in Items but are inactive, so they are skipped
            // here, as are empty references.
            if (row && row->GetGameObject().ActiveSelf()) {
                shown.push_back(row.Get());
            }
        }
        return shown;
    }
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const UpgradeItem* row : ShownRows()) {
            // A shown row without a record gives an empty id, so it still appears in the
            // comparison instead of being dropped.
            ids.push_back(row->CurrentData() ? row->CurrentData()->ID() : "");
        }
        return ids;
    }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::World world;
    // The data manager holds the addresses of these maps, and the widgets those of the sprites
    // below, so they are members that stay in place for the whole test.
    MapUpgradeDatas maps[2];
    std::vector<std::unique_ptr<UpgradeData>> records;
    engine::VectorSprite avatar;
    engine::VectorSprite tabOn[3], tabOff[3], rowBackground[3];
    // Plain pointers to objects that the world owns; the constructor fills them and nothing here
    // deletes them.
    GameManager* game = nullptr;
    DataManager* data = nullptr;
    UpgradeItem* rowTemplate = nullptr;
    UpgradeGUI* screen = nullptr;
    engine::GameObject* mainPanel = nullptr;
    std::vector<UpgradeTab*> tabs;

private:
    // Adds a named child with one component to the row template and returns a reference ready to
    // be stored in a field.
    template <class T>
    engine::Ref<T> Widget(engine::GameObject& row, const char* name) {
        engine::GameObject* object = world.CreateTemplateObject(name, &row.GetTransform());
        return engine::Ref<T>(object->AddComponent<T>());
    }

    UpgradeItem* MakeRowTemplate() {
        engine::GameObject* row = world.CreateTemplateObject("UpgradeItem");
        auto* item = row->AddComponent<UpgradeItem>();
        // Fields are set by name, so renaming one in UpgradeItem means changing the string here
        // too. The background image sits on the row object itself, not on a child.
        SetReflectedField(*item, "bgImage",
                          engine::Ref<engine::Image>(row->AddComponent<engine::Image>()));
        SetReflectedField(*item, "iconImage", Widget<engine::Image>(*row, "Icon"));
        SetReflectedField(*item, "ownerText", Widget<engine::Text>(*row, "Owner"));
        SetReflectedField(*item, "nameText", Widget<engine::Text>(*row, "Name"));
        const engine::Ref<engine::Button> coin = Widget<engine::Button>(*row, "CoinButton");
        SetReflectedField(*item, "coinUpgradeButton", coin);
        // The price is a child of the coin button, so hiding the button hides the price with it.
        SetReflectedField(*item, "upgradePriceText",
                          Widget<engine::Text>(coin->GetGameObject(), "Price"));
        SetReflectedField(*item, "adsUpgradeButton", Widget<engine::Button>(*row, "AdsButton"));
        SetReflectedField(*item, "maxObject",
                          engine::Ref<engine::GameObject>(
                              world.CreateTemplateObject("Max", &row->GetTransform())));
        SetReflectedField(*item, "lockedGroup",
                          engine::Ref<engine::GameObject>(
                              world.CreateTemplateObject("Locked", &row->GetTransform())));
        return item;
    }

    void MakeScreen() {
        engine::GameObject* root = world.CreateGameObject("UpgradesGUI");
        // The screen is left inactive here; tests bring it up through Open.
        root->SetActive(false);
        screen = root->AddComponent<UpgradeGUI>();
        mainPanel = world.CreateGameObject("Main", &root->GetTransform());
        // The row list and the tabs are children of the main panel, so they disappear with it
        // while a purchase is being shown.
        engine::GameObject* list = world.CreateGameObject("Content", &mainPanel->GetTransform());
        std::vector<engine::Ref<UpgradeTab>> tabRefs;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* object =
                world.CreateGameObject("Tab " + std::to_string(i), &mainPanel->GetTransform());
            object->AddComponent<engine::Button>();
            auto* icon = object->AddComponent<engine::Image>();
            auto* tab = object->AddComponent<UpgradeTab>();
            // Each tab gets its own sprites, so a test can tell from an address which tab set an
            // icon or a row background.
            SetReflectedField(*tab, "selectedSprite", &tabOn[i]);
            SetReflectedField(*tab, "deselectedSprite", &tabOff[i]);
            SetReflectedField(*tab, "itemBGSprite", &rowBackground[i]);
            SetReflectedField(*tab, "tabIcon", engine::Ref<engine::Image>(icon));
            // The same tabs go into two lists: plain pointers for the tests, and references for
            // the screen's field.
            tabs.push_back(tab);
            tabRefs.emplace_back(tab);
        }
        SetReflectedField(*screen, "mainPopup", engine::Ref<engine::GameObject>(mainPanel));
        SetReflectedField(*screen, "timeShowUpgrade", TIME_SHOW_UPGRADE);
        SetReflectedField(*screen, "upgradeItemsParent",
                          engine::Ref<engine::Transform>(&list->GetTransform()));
        SetReflectedField(*screen, "upgradeItemPrefab", engine::Ref<UpgradeItem>(rowTemplate));
        SetReflectedField(*screen, "tabs", tabRefs);
    }
};

}  // namespace upgrade_screen_test
