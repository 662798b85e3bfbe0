/*
 * Builds the layer objects when created, then loads menus from templates by name, keeps them for
 * reuse and tracks which are open on each layer. OpenUI takes a menu from loadedUI or through
 * Load, places it among its siblings, runs its Init and lists it; CloseUI hides it and removes one
 * entry. The layer's number indexes both uiLayerParents and openedUI, so Awake must have run
 * before a menu is opened.
 */
#include "ui/CanvasManager.h"

#include <algorithm>
#include <array>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace NimloExtension::UI {

namespace {

// The layer objects under "UI", in UILayer value order.
constexpr std::array<const char*, UI_LAYER_COUNT> LAYER_OBJECT_NAMES{"Menu", "Popup", "Top"};

}  // namespace

void CanvasManager::Awake() {
    CreateLayers();
    Publish();
}

void CanvasManager::CreateLayers() {
    engine::World& world = GetWorld();
    engine::GameObject* root = world.CreateGameObject("UI", &GetTransform());
    SetStretchAll(*root->AddComponent<engine::RectTransform>());
    for (const char* layerName : LAYER_OBJECT_NAMES) {
        engine::GameObject* layer = world.CreateGameObject(layerName, &root->GetTransform());
        SetStretchAll(*layer->AddComponent<engine::RectTransform>());
        // Both lists grow by one in the same step, so a single index finds a layer's parent and
        // its list of open menus.
        uiLayerParents.emplace_back(&layer->GetTransform());
        openedUI.emplace_back();
    }
}

// A manager that survives loads keeps its place against the copies that later scenes
// bring; one that does not simply takes over from whatever came before it.
void CanvasManager::Publish() {
    if (!dontDestroyOnLoad) {
        instance = this;
        return;
    }
    if (!instance) {
        instance = this;
        // The whole hierarchy is kept from its root, not just the manager's own object.
        GetWorld().DontDestroyOnLoad(GetTransform().Root().GetGameObject());
    } else if (instance.Get() != this) {
        GetWorld().Destroy(&GetGameObject());
    }
}

void CanvasManager::Init(const std::string& firstOpenUI, const std::vector<std::any>& initParams,
                         const std::string& uiDataPath) {
    // Set before OpenUI, because Load joins path and name as they are: "UI/" and "Shop" give
    // "UI/Shop", so the path needs its own trailing slash.
    uiPath = uiDataPath;
    OpenUI(firstOpenUI, initParams, ON_TOP);
}

void CanvasManager::OpenUI(const std::string& name, const std::vector<std::any>& initParams,
                           int overrideChildIndex) {
    BaseUIMenu* menu = nullptr;
    // An entry whose menu has been destroyed reads as null; the menu is then loaded again and
    // replaces it.
    if (auto loaded = loadedUI.find(name); loaded != loadedUI.end() && loaded->second) {
        menu = loaded->second.Get();
        menu->GetGameObject().SetActive(true);
        PlaceInLayer(*menu, overrideChildIndex, false);
        menu->Init(initParams);
    } else {
        menu = Load(name);
        if (!menu) {
            return;
        }
        PlaceInLayer(*menu, overrideChildIndex, true);
        menu->Init(initParams);
        // The id is set after Init, so a menu's first Init runs before it is known.
        menu->SetUIID(name);
    }
    openedUI[static_cast<int>(menu->GetUILayer())].emplace_back(menu);
}

BaseUIMenu* CanvasManager::Load(const std::string& name) {
    const engine::GameObject* menuTemplate = engine::Resources::LoadTemplate(uiPath + name);
    const BaseUIMenu* templateMenu =
        menuTemplate ? menuTemplate->GetComponent<BaseUIMenu>() : nullptr;
    if (!templateMenu) {
        engine::Debug::LogError("[CanvasManager] Not exist UI: " + name + " (no template " +
                                uiPath + name + " with a BaseUIMenu on its root)");
        return nullptr;
    }
    // The layer is read from the template so that the copy can be created directly under the right
    // parent.
    const int layer = static_cast<int>(templateMenu->GetUILayer());
    BaseUIMenu* menu = GetWorld().Instantiate(*templateMenu, uiLayerParents[layer].Get());
    loadedUI[name] = menu;
    return menu;
}

void CanvasManager::PlaceInLayer(BaseUIMenu& menu, int overrideChildIndex, bool firstLoad) {
    engine::Transform& transform = menu.GetTransform();
    if (overrideChildIndex == ON_TOP) {
        transform.SetAsLastSibling();
        return;
    }
    // The two paths have always logged differently; tools grep for both.
    engine::Debug::Log(firstLoad ? "OverrideIndex " + std::to_string(overrideChildIndex)
                                 : std::string("OverrideIndex"));
    transform.SetSiblingIndex(overrideChildIndex);
}

void CanvasManager::CloseUI(BaseUIMenu& ui) {
    auto& opened = openedUI[static_cast<int>(ui.GetUILayer())];
    // Finds the first matching entry only, so a menu listed twice is still listed once afterwards.
    const auto entry = std::find(opened.begin(), opened.end(), &ui);
    if (entry == opened.end()) {
        engine::Debug::LogError("No Opened UI Name " + ui.UIID());
        return;
    }
    // The iterator must stay valid across this call, so a Close override must not open or close
    // menus on the same layer.
    ui.Close();
    opened.erase(entry);
}

void CanvasManager::CloseUI(const std::string& name) {
    // Layers are searched in index order and the first match is closed; entries whose menu is gone
    // are skipped.
    for (const auto& opened : openedUI) {
        const auto entry = std::find_if(opened.begin(), opened.end(), [&name](const auto& menu) {
            return menu && menu->UIID() == name;
        });
        if (entry != opened.end()) {
            CloseUI(**entry);
            return;
        }
    }
    engine::Debug::LogError("No Opened UI Name " + name);
}

void CanvasManager::SetStretchAll(engine::RectTransform& rect) {
    rect.GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    rect.StretchAll();
}

}  // namespace NimloExtension::UI
