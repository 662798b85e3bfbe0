/*
 * Drives the hat shop from a tap on a cell to the saved choice, the coin balance, the framed cell
 * and the previewed model. The fixture wires a `DataManager` and a `GUIController` into one world
 * and listens to the static hat and money events. Tests set coins, ownership and the selected hat
 * first, then call `Open`, since the cells that the helpers search belong to the opened shop.
 * `Tap` then goes through the cell's own button event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "data/DataManager.h"
#include "data/ListHatData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"
#include "ui/HatItem.h"
#include "ui/ShopGUI.h"

using namespace engine;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

namespace {

// `Frames(SECOND)` therefore advances the world by 60 × 1/60 = 1 second.
constexpr double FRAME = 1.0 / 60.0;
constexpr int SECOND = 60;  // frames

// Installs a source on construction and clears it on destruction, so the pointer held by
// `Resources` does not outlast the fixture.
struct ResourcesFrom {
    explicit ResourcesFrom(ResourceSource& source) { Resources::SetSource(&source); }
    ~ResourcesFrom() { Resources::SetSource(nullptr); }
};

// The shipped shop over the shipped hat catalogue, without an ad service; every hat worn is
// recorded as it is announced.
class ShopScreen : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the store, world and content are
    // ready to use here.
    ShopScreen() {
        PlayerPrefs::Use(store.get());
        GameObject* object = world.CreateGameObject("DataManager");
        // The object is switched off while the component is added, so the catalogue is in place
        // before the `DataManager` wakes on activation.
        object->SetActive(false);
        data = object->AddComponent<DataManager>();
        data->SetListHatData(library.FindAsset<ListHatData>("catalog/hats"));
        object->SetActive(true);
        controller = world.CreateGameObject("GUIController")->AddComponent<GUIController>();
        // The events are static and outlive the fixture. `this` is the key under which the
        // destructor removes both listeners; left registered, they would write into a destroyed
        // fixture during a later test.
        DataManager::OnCurrentHatChange.AddListener(
            this, [this](HatData* hat) { announced.push_back(hat ? hat->ID() : "none"); });
        DataManager::OnWarningMoneyEvent.AddListener(this, [this] { ++warnings; });
    }
    // Listeners go first, so nothing is recorded during shutdown. The world quits while the store
    // is still installed, and only then is the preferences pointer cleared.
    ~ShopScreen() override {
        DataManager::OnCurrentHatChange.RemoveListener(this);
        DataManager::OnWarningMoneyEvent.RemoveListener(this);
        world.Quit();
        PlayerPrefs::Use(nullptr);
    }

    // Runs a full second after the request, so the tests look at the shop once it has settled.
    void Open() {
        controller->ShowGUI(GuiName::Shop);
        Frames(SECOND);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    ShopGUI& Shop() { return *controller->GetGUI(GuiName::Shop)->GetComponent<ShopGUI>(); }
    // Looks the cell up by hat ID on each call. An unknown ID throws, which gtest reports as a
    // failure, because there is no cell to return a reference to.
    HatItem& Cell(const std::string& hat) {
        for (const Ref<HatItem>& cell : Shop().SpawnedItems()) {
            if (cell->CurrentData()->ID() == hat) {
                return *cell;
            }
        }
        throw std::runtime_error("no cell for " + hat);
    }
    // Invokes the button's click event directly, without a simulated pointer, then gives the
    // screen one frame to react.
    void Tap(const std::string& hat) {
        Cell(hat).CellButton()->onClick.Invoke();
        Frames(1);
    }
    // Collects every selected cell rather than the first, so comparing with a one-element list
    // also proves that no second cell kept its frame.
    std::vector<std::string> Framed() {
        std::vector<std::string> framed;
        for (const Ref<HatItem>& cell : Shop().SpawnedItems()) {
            if (cell->IsSelected()) {
                framed.push_back(cell->CurrentData()->ID());
            }
        }
        return framed;
    }
    // An empty string stands for a preview without a hat. Otherwise the name is that of the
    // spawned object, such as "Crown(Clone)".
    std::string PreviewHat() {
        const GameObject* hat = Shop().PreviewSkin()->CurrentHat();
        return hat ? hat->Name() : "";
    }
    HatData& Hat(const std::string& id) {
        for (HatData* hat : data->ListHatData()->Datas()) {
            if (hat->ID() == id) {
                return *hat;
            }
        }
        throw std::runtime_error("no hat " + id);
    }

    // Declaration order matters: `library` takes `world`, and `resources` takes `library`.
    // Destruction runs in reverse, so the source is withdrawn before the library goes, and the
    // store outlives the world.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    World world;
    ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world, nullptr};
    ResourcesFrom resources{library};
    DataManager* data = nullptr;
    GUIController* controller = nullptr;
    std::vector<std::string> announced;
    int warnings = 0;
};

TEST_F(ShopScreen, FirstOpeningFramesTheWornHatAnnouncesItOnceAndMarksTheLockedOnes) {
    // Selection and ownership are set before `Open`, so they are what the cells show when first
    // built.
    data->SetSelectedHatID("hat_top_hat");
    Hat("hat_top_hat").SetIsUnlocked(true);
    Open();

    const std::vector<HatData*>& catalogue = data->ListHatData()->Datas();
    ASSERT_EQ(Shop().SpawnedItems().size(), catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Compares pointers, so each cell must hold the catalogue's own `HatData` and not an equal
        // copy.
        EXPECT_EQ(Shop().SpawnedItems()[i]->CurrentData(), catalogue[i]) << "catalogue order";
    }
    EXPECT_EQ(Framed(), std::vector<std::string>{"hat_top_hat"});
    EXPECT_EQ(Shop().SelectedHatItem(), &Cell("hat_top_hat"));
    // The list holds one entry, so opening the shop may announce the worn hat once and no more.
    EXPECT_EQ(announced, std::vector<std::string>{"hat_top_hat"});
    EXPECT_EQ(PreviewHat(), "TopHat(Clone)");
    EXPECT_NE(Shop().PreviewImage()->ViewCamera(), nullptr) << "headless the view is there";

    HatItem& coinHat = Cell("hat_straw_hat");
    EXPECT_TRUE(coinHat.CoinGroup()->ActiveSelf());
    EXPECT_FALSE(coinHat.AdsGroup()->ActiveSelf());
    EXPECT_EQ(coinHat.CoinValueText()->GetText(), "300");
    EXPECT_FALSE(Cell("hat_party_hat").CoinGroup()->ActiveSelf());
    EXPECT_TRUE(Cell("hat_party_hat").AdsGroup()->ActiveSelf());
    EXPECT_FALSE(Cell("hat_top_hat").CoinGroup()->ActiveSelf()) << "an owned hat shows no price";
    EXPECT_FALSE(Cell("hat_top_hat").AdsGroup()->ActiveSelf());
    const RectTransform::Rect icon =
        RectTransformUtility::LocalRect(*coinHat.IconImage()->GetComponent<RectTransform>());
    // The icon's laid-out rectangle must equal the avatar's own size, which rules out stretching
    // it to fit the cell.
    EXPECT_EQ(Vector2(icon.width, icon.height), Hat("hat_straw_hat").Avatar()->Size());
}

TEST_F(ShopScreen, SelectingAnotherOwnedHatMovesTheFrameAndTappingItAgainKeepsIt) {
    data->SetSelectedHatID("hat_red_cap");
    Hat("hat_red_cap").SetIsUnlocked(true);
    Hat("hat_crown").SetIsUnlocked(true);
    Open();
    // Drops the announcement made on opening, leaving only those caused by the taps.
    announced.clear();

    Tap("hat_crown");
    EXPECT_EQ(Framed(), std::vector<std::string>{"hat_crown"});
    EXPECT_EQ(data->SelectedHatID(), "hat_crown");
    EXPECT_EQ(PreviewHat(), "Crown(Clone)");
    Tap("hat_crown");
    EXPECT_EQ(Framed(), std::vector<std::string>{"hat_crown"});
    Tap("hat_red_cap");
    EXPECT_EQ(Framed(), std::vector<std::string>{"hat_red_cap"});
    // Three taps give three announcements: tapping the worn crown again changes no frame but is
    // still announced.
    EXPECT_EQ(announced, (std::vector<std::string>{"hat_crown", "hat_crown", "hat_red_cap"}));
}

TEST_F(ShopScreen, ACoinHatIsBoughtOnlyWithEnoughCoinsAndWornAtOnce) {
    data->SetSelectedHatID("hat_red_cap");
    Open();
    // The beanie costs 500. With 499 the tap must change nothing except raise one warning: coins,
    // lock, price tag and worn hat all stay.
    data->SetCoin(499);
    Tap("hat_beanie");
    EXPECT_EQ(data->Coin(), 499);
    EXPECT_EQ(warnings, 1) << "the store's money warning shakes the coin bar";
    EXPECT_FALSE(Hat("hat_beanie").IsUnlocked());
    EXPECT_TRUE(Cell("hat_beanie").CoinGroup()->ActiveSelf());
    EXPECT_EQ(data->SelectedHatID(), "hat_red_cap");

    // The exact price is enough: 500 - 500 leaves 0, and the same tap unlocks, frames and previews
    // the hat.
    data->SetCoin(500);
    Tap("hat_beanie");
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_TRUE(Hat("hat_beanie").IsUnlocked());
    EXPECT_FALSE(Cell("hat_beanie").CoinGroup()->ActiveSelf());
    EXPECT_EQ(Framed(), std::vector<std::string>{"hat_beanie"});
    EXPECT_EQ(PreviewHat(), "Beanie(Clone)");

    Tap("hat_beanie");
    // The balance is already 0 here, so a second charge would show as a negative balance if the
    // price were simply subtracted.
    EXPECT_EQ(data->Coin(), 0) << "an owned hat is not charged again";
}

TEST_F(ShopScreen, WithoutAnAdServiceAnAdHatUnlocksAtOnce) {
    Open();
    // One tap and one frame are enough: the hat is unlocked, loses its ad mark and becomes the
    // selected one.
    Tap("hat_viking_helmet");
    EXPECT_TRUE(Hat("hat_viking_helmet").IsUnlocked());
    EXPECT_FALSE(Cell("hat_viking_helmet").AdsGroup()->ActiveSelf());
    EXPECT_EQ(data->SelectedHatID(), "hat_viking_helmet");
}

}  // namespace
