#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "ui/BaseGUI.h"

namespace NimloExtension::GUI {

// Opens and closes the game's screens by name (GuiName). A screen is loaded from its
// template under `UIPath` the first time it is asked for, becomes a child of the controller
// named exactly as asked, and is kept and reused for the rest of the controller's life.
class GUIController : public Common::Singleton<GUIController> {
public:
    using GuiList = std::vector<std::pair<std::string, engine::Ref<BaseGUI>>>;

    void SetUp() override;
    // The back action (Escape, a controller's B or Back, a phone's back key) closes the
    // topmost screen.
    void Update() override;

    // Logs "[GuiController] Open gui: <name>", then opens the screen without parameters.
    void ShowGUI(const std::string& guiName);
    void ShowGUI(const std::string& guiName, const std::vector<std::any>& pars);
    void HideGUI(const std::string& guiName);
    // The loaded screen, loading it on first use; null when there is no template by that name.
    BaseGUI* GetGUI(const std::string& guiName);
    void HideAllGUI();
    // Gives the scene's main camera to every loaded screen's canvas.
    void OnChangeScene();
    // The open screen opened last; null when none is open.
    BaseGUI* TopmostOpen() const;
    // Closes the topmost open screen when it has a close button (the loading screen has none
    // and stays); false when nothing was closed.
    bool CloseTopmost();

    // The loaded screens in the order they were first loaded.
    const GuiList& ListGuis() const { return listGuis; }
    const engine::Ref<engine::Behaviour>& MainCamera() const { return mainCamera; }
    const std::string& UIPath() const { return uiPath; }

private:
    BaseGUI* Loaded(const std::string& guiName) const;
    BaseGUI* Load(const std::string& guiName);
    void Store(const std::string& guiName, BaseGUI& screen);
    BaseGUI* GetOrReport(const std::string& guiName);
    engine::Ref<engine::Behaviour> FindMainCamera() const;

    GuiList listGuis;
    engine::Ref<engine::Behaviour> mainCamera;
    std::string uiPath = "GUI/";
};

}  // namespace NimloExtension::GUI
