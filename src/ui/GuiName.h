#pragma once

namespace NimloExtension::GUI {

// The screen names. Each is at once the key in GUIController's list, the name of the loaded
// screen object and the name of its template under "GUI/".
// The constants keep the game's own names (GuiName::Loading), not our upper-snake style.
struct GuiName {
    // The play screen is a scene service and is never loaded by name.
    static constexpr const char* GamePlay = "PlayGUI";
    static constexpr const char* Setting = "SettingGUI";
    static constexpr const char* Shop = "ShopGUI";
    // With an s, although its screen component is UpgradeGUI.
    static constexpr const char* Upgrade = "UpgradesGUI";
    static constexpr const char* PhoneOrder = "PhoneOrderGUI";
    static constexpr const char* MartIncome = "MartIncomeGUI";
    static constexpr const char* Loading = "LoadingGUI";
};

}  // namespace NimloExtension::GUI
