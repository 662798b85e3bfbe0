#include "app/GameComponents.h"

#include "data/DataIdentifier.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "data/ListHatData.h"
#include "data/MapUpgradeDatas.h"
#include "data/UpgradeData.h"
#include "flow/GameManager.h"
#include "flow/LoadingGUI.h"
#include "flow/SplashScene.h"
#include "foundation/ObjectsSort.h"
#include "foundation/PoolObjects.h"
#include "foundation/RecylableObject.h"
#include "foundation/Timer.h"
#include "ui/AutoMatchCanvas.h"
#include "ui/BaseGUI.h"
#include "ui/BaseUIComp.h"
#include "ui/BaseUIMenu.h"
#include "ui/CanvasManager.h"
#include "ui/GUIAnim.h"
#include "ui/GUIController.h"
#include "ui/GUIScaleAnim.h"
#include "ui/SlideAnim.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The kit.
    registry.RegisterComponent<NimloExtension::Common::PoolObjects>();
    registry.RegisterComponent<NimloExtension::Common::RecylableObject>();
    registry.RegisterComponent<Timer>();
    registry.RegisterComponent<NimloExtension::ObjectsSort>();
    // Game flow and data.
    registry.RegisterComponent<SplashScene>();
    registry.RegisterComponent<GameManager>();
    registry.RegisterComponent<DataIdentifier>();
    // Screens.
    registry.RegisterComponent<NimloExtension::GUI::GUIController>();
    registry.RegisterComponent<NimloExtension::GUI::BaseGUI>();
    registry.RegisterComponent<NimloExtension::GUI::Animation::GUIAnim>();
    registry.RegisterComponent<NimloExtension::GUI::Animation::GUIScaleAnim>();
    registry.RegisterComponent<NimloExtension::GUI::Animation::SlideAnim>();
    registry.RegisterComponent<NimloExtension::UI::AutoMatchCanvas>();
    registry.RegisterComponent<NimloExtension::UI::BaseUIComp>();
    registry.RegisterComponent<NimloExtension::UI::BaseUIMenu>();
    registry.RegisterComponent<NimloExtension::UI::CanvasManager>();
    registry.RegisterComponent<LoadingGUI>();
    registry.RegisterComponent<DataManager>();
    // Catalogue assets.
    registry.RegisterAsset<HatData>();
    registry.RegisterAsset<ListHatData>();
    registry.RegisterAsset<UpgradeData>();
    registry.RegisterAsset<MapUpgradeDatas>();
}

const engine::TypeRegistry& AllTypes() {
    static const engine::TypeRegistry registry = [] {
        engine::TypeRegistry types;
        engine::RegisterEngineTypes(types);
        RegisterGameTypes(types);
        return types;
    }();
    return registry;
}
