#include "ui/GUIController.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/CloseButton.h"

namespace NimloExtension::GUI {

namespace {

constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
constexpr const char* CAMERA_TYPE = "Camera";

}  // namespace

void GUIController::SetUp() {
    Singleton::SetUp();
    // The game is watched more than touched (an idle shop), so the display must stay on.
    engine::Screen::SetSleepTimeout(engine::Screen::NEVER_SLEEP);
    OnChangeScene();
}

void GUIController::Update() {
    // While the application is paused (an ad covers the game) the back key is not the game's.
    if (engine::Input::GetBackDown() && !GetWorld().IsPaused()) {
        CloseTopmost();
    }
}

BaseGUI* GUIController::TopmostOpen() const {
    BaseGUI* topmost = nullptr;
    for (const auto& [name, screen] : listGuis) {
        if (screen && screen->IsOpenning() &&
            (!topmost || screen->OpenOrder() > topmost->OpenOrder())) {
            topmost = screen.Get();
        }
    }
    return topmost;
}

bool GUIController::CloseTopmost() {
    BaseGUI* topmost = TopmostOpen();
    if (!topmost || !topmost->GetGameObject().GetComponentInChildren<CloseButton>()) {
        return false;
    }
    topmost->Close(nullptr);
    return true;
}

void GUIController::ShowGUI(const std::string& guiName) {
    if (BaseGUI* screen = GetOrReport(guiName)) {
        engine::Debug::Log("[GuiController] Open gui: " + guiName);
        screen->Open({}, nullptr);
    }
}

void GUIController::ShowGUI(const std::string& guiName, const std::vector<std::any>& pars) {
    if (BaseGUI* screen = GetOrReport(guiName)) {
        screen->Open(pars, nullptr);
    }
}

void GUIController::HideGUI(const std::string& guiName) {
    if (BaseGUI* screen = GetOrReport(guiName)) {
        screen->Close(nullptr);
    }
}

BaseGUI* GUIController::GetOrReport(const std::string& guiName) {
    BaseGUI* screen = GetGUI(guiName);
    if (!screen) {
        engine::Debug::LogError("[GuiController] Not exist GUI: " + guiName);
    }
    return screen;
}

BaseGUI* GUIController::GetGUI(const std::string& guiName) {
    if (BaseGUI* loaded = Loaded(guiName)) {
        return loaded;
    }
    engine::Debug::Log("[GuiController] Instantiate GUI: " + guiName);
    return Load(guiName);
}

void GUIController::HideAllGUI() {
    // Closing may run callbacks that open further screens; walk a snapshot.
    const GuiList screens = listGuis;
    for (const auto& [name, screen] : screens) {
        if (screen) {
            screen->Close(nullptr);
        }
    }
}

void GUIController::OnChangeScene() {
    mainCamera = FindMainCamera();
    for (const auto& [name, screen] : listGuis) {
        if (screen && screen->MainCanvas()) {
            screen->MainCanvas()->SetWorldCamera(mainCamera);
        }
    }
}

BaseGUI* GUIController::Loaded(const std::string& guiName) const {
    for (const auto& [name, screen] : listGuis) {
        if (name == guiName) {
            return screen.Get();
        }
    }
    return nullptr;
}

BaseGUI* GUIController::Load(const std::string& guiName) {
    const engine::GameObject* screenTemplate = engine::Resources::LoadTemplate(uiPath + guiName);
    if (!screenTemplate) {
        return nullptr;
    }
    if (!screenTemplate->GetComponent<BaseGUI>()) {
        engine::Debug::LogError("[GuiController] The template " + uiPath + guiName +
                                " has no screen component (a BaseGUI) on its root");
        return nullptr;
    }
    engine::GameObject* copy = GetWorld().Instantiate(*screenTemplate, &GetTransform());
    copy->SetName(guiName);
    BaseGUI* screen = copy->GetComponent<BaseGUI>();
    if (engine::Canvas* canvas = screen->MainCanvas()) {
        canvas->SetWorldCamera(mainCamera);
    }
    Store(guiName, *screen);
    return screen;
}

// A screen destroyed from outside keeps its place in the list, so the order of HideAllGUI
// stays the order of first loading.
void GUIController::Store(const std::string& guiName, BaseGUI& screen) {
    for (auto& [name, stored] : listGuis) {
        if (name == guiName) {
            stored = &screen;
            return;
        }
    }
    listGuis.emplace_back(guiName, &screen);
}

// The camera component of the first active object tagged "MainCamera", as the engines'
// main camera is found. Found by its type's name so the kit does not depend on the camera
// module; without a camera the canvases draw over the screen.
engine::Ref<engine::Behaviour> GUIController::FindMainCamera() const {
    for (engine::GameObject* object : GetWorld().AllObjects()) {
        if (!object->CompareTag(MAIN_CAMERA_TAG) || !object->ActiveInHierarchy() ||
            object->SceneHandle() == engine::TEMPLATE_SCENE) {
            continue;
        }
        for (const auto& component : object->Components()) {
            auto* behaviour = engine::Behaviour::From(component.get());
            if (behaviour && behaviour->Enabled() && component->Type().Name() == CAMERA_TYPE) {
                return behaviour;
            }
        }
    }
    return nullptr;
}

}  // namespace NimloExtension::GUI
