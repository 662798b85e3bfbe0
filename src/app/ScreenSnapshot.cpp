/*
 * Turns the live world into one JSON object that a script can read. ScreenSnapshot::Of asks one
 * helper per section, and each helper searches the world on its own, so the sections share no
 * state and their order does not matter. Sections about a single thing (coin bar, phone order,
 * mart income, shop, settings) are null when it is not there, while the list sections are then
 * empty arrays. Small helpers such as RectOf, PathIfShown and TextIfShown apply the same null rule
 * to single fields.
 */
#include "app/ScreenSnapshot.h"

#include <algorithm>
#include <vector>

#include "app/SnapshotValues.h"
#include "data/UpgradeData.h"
#include "goods/ProductData.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/CameraView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "progression/BuyZone.h"
#include "progression/MartIncomeGUI.h"
#include "progression/UpgradeGUI.h"
#include "services/AudioManager.h"
#include "ui/BaseGUI.h"
#include "ui/CoinBar.h"
#include "ui/PlayGUI.h"
#include "ui/RequirementDisplay.h"
#include "ui/SettingGUI.h"
#include "ui/ShopGUI.h"
#include "vehicles/CarRequirementItem.h"
#include "vehicles/PhoneOrderGUI.h"

using engine::Json;

namespace {

// The object's rectangle from WorldRect, or null for an object without a RectTransform, so a
// reader can tell "no rectangle" from an empty one.
Json RectOf(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? SnapshotValues::Rect(engine::RectTransformUtility::WorldRect(*rect))
                : Json(nullptr);
}

// Where the 3-D pass draws the world point, in pixels; null behind the camera.
Json Projected(engine::Vector3 world) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The aspect ratio falls back to 1 when the height is zero, which avoids a division by zero.
    const engine::CameraView view =
        engine::CameraView::OfMainCamera(height > 0 ? width / height : 1.0f);
    float w = 0.0f;
    const engine::Vector3 clip = view.viewProjection.MultiplyPointClip(world, w);
    // This test must come before the division by w below: zero would divide by zero, and a
    // negative w would mirror a point behind the camera onto the screen.
    if (w <= 0.0f) {
        return nullptr;
    }
    // Dividing by w gives coordinates from -1 to 1 across the view, which are then stretched to
    // pixels. On a screen 1080 wide, x / w = 0.5 becomes (0.5 + 1) * 0.5 * 1080 = 810. Points
    // beside the view are not clamped, so results below 0 or above the screen size are possible.
    return SnapshotValues::Point(
        engine::Vector2((clip.x / w + 1.0f) * 0.5f * width, (clip.y / w + 1.0f) * 0.5f * height));
}

// Reports the first coin bar found and ignores further ones. Its text is the first Text on or
// below the bar; without one the text field is null, but the bar is still listed.
Json CoinBarOf(const engine::World& world) {
    const std::vector<CoinBar*> bars = world.FindObjectsOfType<CoinBar>();
    if (bars.empty()) {
        return nullptr;
    }
    const engine::GameObject& bar = bars.front()->GetGameObject();
    const auto* amount = bar.GetComponentInChildren<engine::Text>();
    return {{"path", bar.Path()},
            {"text", amount ? Json(amount->GetText()) : Json(nullptr)},
            {"rect", RectOf(bar)},
            {"warning", bars.front()->IsPlayingWarning()}};
}

// One entry per buy zone whose price tag is up at the moment. A zone without a tag, or with a
// hidden one, is left out rather than listed with nulls, so the array can be shorter than the
// number of zones.
Json PriceTags(const engine::World& world) {
    Json tags = Json::array();
    for (const BuyZone* zone : world.FindObjectsOfType<BuyZone>()) {
        const RequirementDisplay* tag = zone->CurrentDisplay();
        if (!tag || !tag->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        // The target may be missing, and a target behind the camera projects to nothing. Both
        // cases give a null tagPoint.
        const engine::Transform* point = tag->Target();
        tags.push_back({{"zone", zone->GetGameObject().Path()},
                        {"id", SnapshotValues::UniqueIdOf(zone->GetGameObject())},
                        {"text", tag->Text()},
                        {"rect", RectOf(tag->GetGameObject())},
                        {"tagPoint", point ? Projected(point->Position()) : Json(nullptr)},
                        {"clamped", tag->Clamped()},
                        {"bouncing", zone->IsPriceTagBouncing()}});
    }
    return tags;
}

// Walks the tree depth first and appends to the caller's array, a parent before its children.
// Widgets relies on the appending to join several trees into one list.
void CollectWidgets(const engine::GameObject& object, Json& widgets) {
    // Returning here drops the whole subtree, since nothing below an inactive object can be active
    // in the hierarchy.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* text = object.GetComponent<engine::Text>();
    const auto* button = object.GetComponent<engine::Button>();
    // An object with both a Text and a Button gives one entry holding both fields. A missing
    // component leaves its key out instead of setting it to null, so a reader has to test for the
    // key. Objects with neither are not listed, but their children are still visited.
    if (text || button) {
        Json widget = {{"path", object.Path()}, {"rect", RectOf(object)}};
        if (text) {
            widget["text"] = text->GetText();
        }
        if (button) {
            widget["button"] = {{"interactable", button->Interactable()},
                                {"pulsing", PlayGUI::IsPulsing(button)}};
        }
        widgets.push_back(std::move(widget));
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        CollectWidgets(child->GetGameObject(), widgets);
    }
}

// A shown widget's path, or null while it is hidden.
Json PathIfShown(const engine::Component* widget) {
    return widget && widget->GetGameObject().ActiveInHierarchy()
               ? Json(widget->GetGameObject().Path())
               : Json(nullptr);
}

// The same rule as PathIfShown, but giving the text. Null means hidden or missing, while an empty
// string means that the label is shown with nothing in it.
Json TextIfShown(const engine::Text* text) {
    return text && text->GetGameObject().ActiveInHierarchy() ? Json(text->GetText())
                                                             : Json(nullptr);
}

bool Shown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// Whether the middle of the widget shows inside the masks above it (a row scrolled out of
// its list's viewport does not, and a press there finds nothing).
bool InView(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    // Without a rectangle there is no middle to test against the masks, so the object counts as in
    // view.
    if (!rect) {
        return true;
    }
    // Only the centre point is tested. A row with a third of its height scrolled out still counts
    // as in view, and one with two thirds out does not.
    return !engine::RectMask2D::ClipsAway(object,
                                          engine::RectTransformUtility::WorldRect(*rect).Center());
}

// A row without data still gets an entry, with null id and level. The labels and buttons follow
// what is shown, not what the data says, so a script sees the row as the player does. The button
// paths tell that a button is shown, not that it can be pressed.
Json UpgradeRow(const UpgradeItem& row) {
    const UpgradeData* data = row.CurrentData();
    return {{"path", row.GetGameObject().Path()},
            {"inView", InView(row.GetGameObject())},
            {"id", data ? Json(data->ID()) : Json(nullptr)},
            {"level", data ? Json(data->Level()) : Json(nullptr)},
            {"owner", TextIfShown(row.OwnerText())},
            {"name", TextIfShown(row.NameText())},
            {"price", TextIfShown(row.UpgradePriceText())},
            {"coinButton", PathIfShown(row.CoinUpgradeButton())},
            {"adsButton", PathIfShown(row.AdsUpgradeButton())},
            {"max", Shown(row.MaxObject())},
            {"locked", Shown(row.LockedGroup())}};
}

// Each open upgrade screen with its tabs (the current one marked) and its shown rows.
Json UpgradeScreens(const engine::World& world) {
    Json screens = Json::array();
    for (const UpgradeGUI* screen : world.FindObjectsOfType<UpgradeGUI>()) {
        if (!screen->IsOpenning()) {
            continue;
        }
        Json tabs = Json::array();
        // Empty references are skipped. The index therefore comes from the tab itself, as the
        // position in this array can differ from it.
        for (const engine::Ref<UpgradeTab>& tab : screen->Tabs()) {
            if (tab) {
                tabs.push_back({{"path", tab->GetGameObject().Path()},
                                {"index", tab->Index()},
                                {"current", tab.Get() == screen->SelectedTab()}});
            }
        }
        Json rows = Json::array();
        for (const engine::Ref<UpgradeItem>& row : screen->Items()) {
            // Rows that are inactive are left out, while rows that are active but scrolled out of
            // the list stay in, marked by inView.
            if (row && row->GetGameObject().ActiveInHierarchy()) {
                rows.push_back(UpgradeRow(*row));
            }
        }
        screens.push_back({{"path", screen->GetGameObject().Path()},
                           {"panelShown", Shown(screen->MainPopup())},
                           {"tabs", std::move(tabs)},
                           {"rows", std::move(rows)}});
    }
    return screens;
}

// The open phone screen's order: each shown line with its bar, the reward and whether the
// collect buttons take a tap; null while the screen is not open.
Json PhoneOrder(const engine::World& world) {
    // The first open screen is the one reported, and any later one is ignored.
    for (const PhoneOrderGUI* screen : world.FindObjectsOfType<PhoneOrderGUI>()) {
        if (!screen->IsOpenning()) {
            continue;
        }
        Json lines = Json::array();
        const std::vector<ProductRequirement>& order = screen->Order();
        // Line i of the order belongs to spawned item i. The loop stops at the shorter of the two
        // lists, so with 3 order lines and 2 spawned items it reports 2 lines and never reads past
        // the end.
        for (std::size_t i = 0; i < order.size() && i < screen->SpawnedItems().size(); ++i) {
            const RequirementItem* item = screen->SpawnedItems()[i].Get();
            // The bar is reached in steps, from the item to its CarRequirementItem to the image,
            // and any of them may be missing. The line is then still reported with its quantities,
            // and only its fill is null.
            const auto* line = item ? item->GetComponent<CarRequirementItem>() : nullptr;
            const engine::Image* bar = line ? line->ProgressImage() : nullptr;
            lines.push_back(
                {{"product", order[i].Product ? Json(order[i].Product->ID()) : Json(nullptr)},
                 {"current", order[i].CurrentQuantity},
                 {"total", order[i].TotalQuantity},
                 {"fill", bar ? Json(bar->FillAmount()) : Json(nullptr)}});
        }
        const engine::Button* collect = screen->CollectButton();
        const engine::Button* multipleCollect = screen->MultipleCollectButton();
        return {{"path", screen->GetGameObject().Path()},
                {"lines", std::move(lines)},
                {"reward", screen->RewardText()},
                {"collect", collect && collect->Interactable()},
                {"multipleCollect", multipleCollect && multipleCollect->Interactable()}};
    }
    return nullptr;
}

// Whether a shown button takes a tap: its path while it does, else null.
Json PathIfPressable(const engine::Button* button) {
    // Stricter than PathIfShown: a button that is shown but not interactable gives null here. Null
    // alone does not tell which of the two conditions failed.
    return button && button->Interactable() ? PathIfShown(button) : Json(nullptr);
}

// The open mart income screen's rows, one per mart in map order; null while it is not open.
Json MartIncome(const engine::World& world) {
    for (const MartIncomeGUI* screen : world.FindObjectsOfType<MartIncomeGUI>()) {
        if (!screen->IsOpenning()) {
            continue;
        }
        Json rows = Json::array();
        for (const engine::Ref<MartIncomItemUI>& row : screen->SpawnedItems()) {
            if (!row) {
                continue;
            }
            const engine::Image* bar = row->ProgressImage();
            const Timer* timer = row->CollectTimer();
            // The countdown needs both its group to be shown and a timer to exist, and the text is
            // read from the timer's own object. The collect buttons are reported only while they
            // can be pressed, whereas the go button is reported whenever it is shown.
            rows.push_back({{"path", row->GetGameObject().Path()},
                            {"map", row->CurrentMapIndex()},
                            {"locked", Shown(row->LockedGroup())},
                            {"progress", TextIfShown(row->ProgressLabel())},
                            {"fill", bar ? Json(bar->FillAmount()) : Json(nullptr)},
                            {"reward", TextIfShown(row->RewardLabel())},
                            {"here", Shown(row->HereGroup())},
                            {"countdown", Shown(row->CountDownGroup()) && timer
                                              ? TextIfShown(timer->GetComponent<engine::Text>())
                                              : Json(nullptr)},
                            {"collect", PathIfPressable(row->CollectButton())},
                            {"collectExtra", PathIfPressable(row->CollectExtraButton())},
                            {"go", PathIfShown(row->GoButton())}});
        }
        return {{"path", screen->GetGameObject().Path()}, {"rows", std::move(rows)}};
    }
    return nullptr;
}

// One hat cell of the shop. A cell without a hat has a null "hat", and its "unlock" then reads
// "Coin" and its "locked" false, so those two fields mean something only when "hat" is set.
Json HatCell(const HatItem& cell) {
    const HatData* hat = cell.CurrentData();
    return {{"path", cell.GetGameObject().Path()},
            {"inView", InView(cell.GetGameObject())},
            {"hat", hat ? Json(hat->ID()) : Json(nullptr)},
            {"price", TextIfShown(cell.CoinValueText())},
            {"ad", Shown(cell.AdsGroup())},
            {"unlock", hat && hat->UnlockType() == HatUnlockType::WatchAds ? "WatchAds" : "Coin"},
            {"locked", hat && !hat->IsUnlocked()},
            {"selected", cell.IsSelected()}};
}

// The hat shop once it is made (its cells stay while it is closed), or null before.
Json Shop(const engine::World& world) {
    // The search passes true because a closed shop is wanted too; the "open" field tells the two
    // states apart.
    for (const ShopGUI* screen : world.FindObjectsOfType<ShopGUI>(true)) {
        Json cells = Json::array();
        for (const engine::Ref<HatItem>& cell : screen->SpawnedItems()) {
            if (cell) {
                cells.push_back(HatCell(*cell));
            }
        }
        const engine::CameraImage* preview = screen->PreviewImage();
        // Image and camera are looked up one after the other, so a shop without a preview image
        // still gets an entry, with null image and camera and "drawn" false.
        const engine::Camera* camera = preview ? preview->ViewCamera() : nullptr;
        // Returning inside the loop means that the first shop found is the one reported.
        return {{"path", screen->GetGameObject().Path()},
                {"open", screen->IsOpenning()},
                {"cells", std::move(cells)},
                {"preview",
                 {{"image", PathIfShown(preview)},
                  {"camera", camera ? Json(camera->GetGameObject().Path()) : Json(nullptr)},
                  {"drawn", preview && preview->Texture() != 0},
                  {"hat", SnapshotValues::WornHat(screen->PreviewSkin())}}}};
    }
    return nullptr;
}

// The play screen's sticks: whether each is up (while a finger holds a stick that hides
// when unused) and whether any of its images draws (the joystick setting hides them all).
Json Joysticks(const engine::World& world) {
    Json sticks = Json::array();
    for (const engine::Joystick* stick : world.FindObjectsOfType<engine::Joystick>(true)) {
        const engine::GameObject& object = stick->GetGameObject();
        bool drawn = false;
        // One enabled image with an alpha above zero is enough to count as drawn. Images that are
        // switched off and images faded to zero are treated alike.
        for (const engine::Image* image : object.GetComponentsInChildren<engine::Image>()) {
            drawn = drawn || (image->Enabled() && image->GetAlpha() > 0.0f);
        }
        // "drawn" also requires the stick to be active, because an image can be enabled and opaque
        // on an object that is not shown. A stick that is up but made invisible therefore reads
        // active true and drawn false.
        sticks.push_back({{"path", object.Path()},
                          {"active", object.ActiveInHierarchy()},
                          {"drawn", object.ActiveInHierarchy() && drawn}});
    }
    return sticks;
}

// How loud each group of the sound mixer plays, as a gain with its parents' (0 is silence).
Json MixerGains() {
    const AudioManager* audio = AudioManager::Ins();
    const engine::AudioMixer* mixer = audio ? audio->MainMixer() : nullptr;
    // Null for the whole section means that there is no audio manager or no mixer. A single group
    // that is missing gives null under its own name only, which differs from a gain of 0.
    if (!mixer) {
        return nullptr;
    }
    Json gains = Json::object();
    for (const auto& [name, type] : {std::pair{"master", AudioMixerGroupType::Master},
                                     std::pair{"music", AudioMixerGroupType::BgMusic},
                                     std::pair{"sfx", AudioMixerGroupType::SFX}}) {
        const engine::AudioMixerGroup* group = audio->GetMixerGroup(type);
        gains[name] = group ? Json(mixer->Gain(*group)) : Json(nullptr);
    }
    return gains;
}

// The settings screen's switches as they show, once the screen has been loaded; null before.
Json Settings(const engine::World& world) {
    for (const SettingGUI* screen : world.FindObjectsOfType<SettingGUI>(true)) {
        Json switches = Json::array();
        // Pairs each reported name with its button, and the list sets the order of the output. The
        // path is null while the screen is closed, but the on state is still read from the switch.
        for (const auto& [name, button] :
             {std::pair{"joystick", screen->JoyStickButton()},
              std::pair{"sound", screen->SoundButton()}, std::pair{"music", screen->MusicButton()},
              std::pair{"vibration", screen->VibrateButton()}}) {
            switches.push_back(
                {{"name", name}, {"on", screen->ShowsOn(button)}, {"path", PathIfShown(button)}});
        }
        return {{"path", screen->GetGameObject().Path()},
                {"open", screen->IsOpenning()},
                {"switches", std::move(switches)},
                {"mixer", MixerGains()}};
    }
    return nullptr;
}

// The play screen's, then those of the pop-up screens that show over it, the one opened last
// at the end, then the banner's and those of a full-screen ad over them all.
Json Widgets(const engine::World& world, const engine::TestAdNetwork* adNetwork) {
    Json widgets = Json::array();
    // The order of these steps is the order of the result, from the bottom of the screen to the
    // top. A script that looks for the topmost widget has to search from the end.
    for (const PlayGUI* screen : world.FindObjectsOfType<PlayGUI>()) {
        CollectWidgets(screen->GetGameObject(), widgets);
    }
    std::vector<NimloExtension::GUI::BaseGUI*> popUps =
        world.FindObjectsOfType<NimloExtension::GUI::BaseGUI>();
    // The sort is stable, so screens with equal open order keep the order in which the world
    // returned them. With orders 3, 1 and 2 they are listed as 1, 2, 3.
    std::stable_sort(popUps.begin(), popUps.end(),
                     [](const auto* a, const auto* b) { return a->OpenOrder() < b->OpenOrder(); });
    for (const NimloExtension::GUI::BaseGUI* popUp : popUps) {
        CollectWidgets(popUp->GetGameObject(), widgets);
    }
    // The ad network is optional, and so are both of its objects. The banner goes in before the
    // panel, which keeps the full-screen ad last.
    if (adNetwork) {
        for (const engine::GameObject* ad : {adNetwork->BannerObject(), adNetwork->PanelObject()}) {
            if (ad) {
                CollectWidgets(*ad, widgets);
            }
        }
    }
    return widgets;
}

}  // namespace

Json ScreenSnapshot::Of(const engine::World& world, const engine::TestAdNetwork* adNetwork) {
    return {{"width", engine::Screen::Width()},    {"height", engine::Screen::Height()},
            {"coinBar", CoinBarOf(world)},         {"priceTags", PriceTags(world)},
            {"upgrades", UpgradeScreens(world)},   {"phoneOrder", PhoneOrder(world)},
            {"martIncome", MartIncome(world)},     {"shop", Shop(world)},
            {"settings", Settings(world)},         {"joysticks", Joysticks(world)},
            {"widgets", Widgets(world, adNetwork)}};
}
