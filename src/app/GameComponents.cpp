/*
 * Fills a type registry with the game's component and asset classes and hands out one finished
 * registry for the whole program. RegisterGameTypes is a flat list of template calls on a registry
 * the caller supplies, so the set of types is settled at compile time and each class must be
 * declared by the includes here. AllTypes starts from an empty registry, lets the engine add its
 * types, passes the same object on to RegisterGameTypes and keeps the result in a static. Callers
 * share that object through a const reference, so a type is added by editing the list, not by
 * registering it later.
 */
#include "app/GameComponents.h"

// Characters, bot movement, work places and chickens.
#include "bots/AnimalCatch.h"
#include "bots/AnimationEventTrigger.h"
#include "bots/BotMover.h"
#include "bots/CharacterAnimationController.h"
#include "bots/ChickenBot.h"
#include "bots/ProductWorkPlace.h"
#include "bots/RecyleBinWorkPlace.h"
#include "bots/WorkPlace.h"
#include "stations/RecyleBin.h"

// Machines, store shelves and the mart's registry of stations.
#include "bots/CashierWorkPlace.h"
#include "flow/MartManager.h"
#include "stations/ManufacturingMachine.h"
#include "stations/ManufacturingMachineAnimationController.h"
#include "stations/StoreShelf.h"

// The cashier desk and its packaging box.
#include "stations/CashierDesk.h"
#include "stations/PackagingBox.h"
#include "stations/PackagingBoxAnimation.h"

// Buy zones, unlockable features and analytics events.
#include "progression/BuyZone.h"
#include "progression/LockedFeature.h"
#include "progression/UnlockFeatureZone.h"
#include "services/AdManager.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"

// Customers and the customer manager.
#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "ui/RequirementDisplay.h"

// Hired staff.
#include "bots/CashierBot.h"
#include "bots/WorkerBot.h"

// Thieves, the ATM, the doors and the small scene pieces.
#include "bots/ThiefBot.h"
#include "bots/ThievesController.h"
#include "stations/Atm.h"
#include "stations/BackgroundHightlighter.h"
#include "stations/BillBoardObject.h"
#include "stations/DoorOpening.h"
#include "stations/DoorSliding.h"
#include "stations/FixedRotation.h"
#include "stations/ScaleObject.h"
#include "ui/UIAtmProgress.h"
#include "vehicles/Car.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/CarRequirementItem.h"
#include "vehicles/MapCar.h"
#include "vehicles/PhoneOrderGUI.h"
#include "vehicles/TransitCar.h"

// Goods, stacks and piles.
#include "goods/ChickenProduct.h"
#include "goods/DynamicPositionProductContainer.h"
#include "goods/DynamicPositionsCollector.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/FixedPositionsCollector.h"
#include "goods/MoneyContainer.h"
#include "goods/MoneyProduct.h"
#include "goods/Product.h"
#include "goods/ProductCreator.h"
#include "goods/ProductData.h"
#include "goods/StaticMoneyContainer.h"
#include "progression/MovingTutorial.h"
#include "progression/TutorialFocus.h"

// Sound.
#include "services/AudioItem.h"
#include "services/AudioManager.h"

// The play screen and the HUD widgets.
#include "ui/ButtonTimer.h"
#include "ui/CoinBar.h"
#include "ui/CoinGainFeedback.h"
#include "ui/CoinGainText.h"
#include "ui/CountdownData.h"
#include "ui/GetPointBar.h"
#include "ui/InterAdsWaiter.h"
#include "ui/PlayGUI.h"
#include "ui/RequirementDisplay.h"
#include "ui/RequirementItem.h"
#include "ui/TutorialPointer.h"
#include "ui/UIMultiRequirement.h"
#include "ui/UIPositionControl.h"
#include "ui/UIProgress.h"

// The player, its controls and the camera.
#include "player/AutoSizeCamera.h"
#include "player/CameraController.h"
#include "player/ControlPositionJoyStick.h"
#include "player/CustomDynamicJoystick.h"
#include "player/Player.h"
#include "player/PlayerMover.h"
#include "player/PlayerRotator.h"
#include "player/PlayerSkinController.h"
#include "player/ThiefCatcher.h"
#include "progression/BotSpeedUpgrader.h"
#include "progression/CollectorCapacityUpgrader.h"
#include "progression/MachineCapcityUpgrader.h"
#include "progression/MachineSpeedUpgrader.h"
#include "progression/PlayerSpeedUpgrader.h"

#include "data/DataIdentifier.h"
#include "data/DataManager.h"
#include "data/HatData.h"
#include "data/ListHatData.h"
#include "data/MapUpgradeDatas.h"
#include "data/UpgradeData.h"
#include "flow/GameManager.h"
#include "flow/LoadingGUI.h"
#include "flow/ProductsManager.h"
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
#include "ui/CloseButton.h"
#include "ui/GUIAnim.h"
#include "ui/GUIController.h"
#include "ui/GUIScaleAnim.h"
#include "ui/HatItem.h"
#include "ui/SettingGUI.h"
#include "ui/ShopGUI.h"
#include "ui/SlideAnim.h"

// The upgrade screen.
#include "progression/UpgradeGUI.h"
#include "progression/UpgradeItem.h"
#include "progression/UpgradeTab.h"

// The mart income screen.
#include "progression/MartIncomItemUI.h"
#include "progression/MartIncomeGUI.h"

// The widget animation kit.
#include "ui/CoinPopEffect.h"
#include "ui/anim/BGLoop.h"
#include "ui/anim/BouncingAnim.h"
#include "ui/anim/ButtonScale.h"
#include "ui/anim/ClockWiseAnimation.h"
#include "ui/anim/ComboEffect.h"
#include "ui/anim/FadingSpriteRenderer.h"
#include "ui/anim/JumpAndShakeAnim.h"
#include "ui/anim/JumpIcon.h"
#include "ui/anim/LoadingTextAnim.h"
#include "ui/anim/NotificationAnim.h"
#include "ui/anim/RotateAnim.h"
#include "ui/anim/ScaleAnim.h"
#include "ui/anim/ShakeAnim.h"
#include "ui/anim/UpDownAnimation.h"

// Adds to the registry it is given and neither clears nor replaces it, which is how AllTypes gets
// engine and game types into one object. No call depends on a condition or on an earlier call's
// result, so each run makes the same list of calls. A class joins by two edits: its header among
// the includes and one line here, through RegisterComponent or RegisterAsset according to its
// kind. Each class is listed once, and the groups do not strictly follow the source folders, so
// search for the name before adding a line.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The kit.
    registry.RegisterComponent<NimloExtension::Common::PoolObjects>();
    // The template argument needs the namespace the class is declared in: this small group already
    // mixes NimloExtension::Common, plain NimloExtension and, for Timer, the global namespace. The
    // spelling must match the declaration too, as in RecylableObject.
    registry.RegisterComponent<NimloExtension::Common::RecylableObject>();
    registry.RegisterComponent<Timer>();
    registry.RegisterComponent<NimloExtension::ObjectsSort>();
    // Game flow and data.
    registry.RegisterComponent<SplashScene>();
    registry.RegisterComponent<GameManager>();
    registry.RegisterComponent<ProductsManager>();
    registry.RegisterComponent<DataIdentifier>();
    // Screens.
    registry.RegisterComponent<NimloExtension::GUI::GUIController>();
    // This group draws on NimloExtension::GUI, its nested Animation namespace and
    // NimloExtension::UI, with LoadingGUI, SettingGUI and DataManager in the global one. BaseGUI
    // and BaseUIMenu therefore live in different namespaces despite their similar names.
    registry.RegisterComponent<NimloExtension::GUI::BaseGUI>();
    registry.RegisterComponent<NimloExtension::GUI::Animation::GUIAnim>();
    registry.RegisterComponent<NimloExtension::GUI::Animation::GUIScaleAnim>();
    registry.RegisterComponent<NimloExtension::GUI::CloseButton>();
    registry.RegisterComponent<NimloExtension::GUI::Animation::SlideAnim>();
    registry.RegisterComponent<NimloExtension::UI::AutoMatchCanvas>();
    registry.RegisterComponent<NimloExtension::UI::BaseUIComp>();
    registry.RegisterComponent<NimloExtension::UI::BaseUIMenu>();
    registry.RegisterComponent<NimloExtension::UI::CanvasManager>();
    registry.RegisterComponent<LoadingGUI>();
    registry.RegisterComponent<SettingGUI>();
    // DataManager closes the group of screens although its header sits in the data folder;
    // DataIdentifier, from the same folder, is in the group above.
    registry.RegisterComponent<DataManager>();
    // Catalogue assets.
    registry.RegisterAsset<HatData>();
    // Assets go through RegisterAsset, a separate entry point from the RegisterComponent used for
    // the rest. Five classes take it: the four of this group and ProductData, which stands with
    // the goods further down.
    registry.RegisterAsset<ListHatData>();
    registry.RegisterAsset<UpgradeData>();
    registry.RegisterAsset<MapUpgradeDatas>();
    // The player, its controls and the camera.
    registry.RegisterComponent<Player>();
    registry.RegisterComponent<PlayerMover>();
    registry.RegisterComponent<PlayerRotator>();
    registry.RegisterComponent<PlayerSkinController>();
    registry.RegisterComponent<ThiefCatcher>();
    registry.RegisterComponent<ControlPositionJoyStick>();
    registry.RegisterComponent<CustomDynamicJoystick>();
    registry.RegisterComponent<CameraController>();
    registry.RegisterComponent<AutoSizeCamera>();
    // The five upgraders stay with the player's group though their headers come from the
    // progression folder, and though some are named for bots and machines.
    registry.RegisterComponent<PlayerSpeedUpgrader>();
    registry.RegisterComponent<CollectorCapacityUpgrader>();
    registry.RegisterComponent<BotSpeedUpgrader>();
    registry.RegisterComponent<MachineSpeedUpgrader>();
    registry.RegisterComponent<MachineCapcityUpgrader>();
    // Characters, bot movement, work places and chickens.
    registry.RegisterComponent<CharacterAnimationController>();
    registry.RegisterComponent<AnimationEventTrigger>();
    registry.RegisterComponent<BotMover>();
    registry.RegisterComponent<ChickenBot>();
    registry.RegisterComponent<AnimalCatch>();
    registry.RegisterComponent<WorkPlace>();
    registry.RegisterComponent<ProductWorkPlace>();
    registry.RegisterComponent<RecyleBinWorkPlace>();
    // RecyleBin and RecyleBinWorkPlace are two classes from two folders, stations and bots, and
    // each needs its own line; the same holds for the other pairs of a station and its work place.
    registry.RegisterComponent<RecyleBin>();
    // Machines, store shelves and the mart's registry of stations.
    registry.RegisterComponent<ManufacturingMachine>();
    registry.RegisterComponent<ManufacturingMachineAnimationController>();
    registry.RegisterComponent<StoreShelf>();
    registry.RegisterComponent<MartManager>();
    // CashierWorkPlace is listed here and not beside WorkPlace and ProductWorkPlace above, in step
    // with the include groups at the top.
    registry.RegisterComponent<CashierWorkPlace>();
    // The cashier desk and its packaging box.
    registry.RegisterComponent<CashierDesk>();
    registry.RegisterComponent<PackagingBox>();
    registry.RegisterComponent<PackagingBoxAnimation>();
    // Buy zones, unlockable features and analytics events.
    registry.RegisterComponent<BuyZone>();
    registry.RegisterComponent<UnlockFeatureZone>();
    registry.RegisterComponent<LockedFeature>();
    // These three managers come from the services folder and share the group of the buy zones;
    // AudioManager, from the same folder, has a group for sound instead.
    registry.RegisterComponent<LogEventManager>();
    registry.RegisterComponent<AdManager>();
    registry.RegisterComponent<RemoteConfigManager>();
    // Customers and the customer manager.
    registry.RegisterComponent<CustomerBot>();
    registry.RegisterComponent<CustomerManager>();
    // Hired staff.
    registry.RegisterComponent<WorkerBot>();
    registry.RegisterComponent<CashierBot>();
    // Thieves, the ATM, the doors and the small scene pieces.
    registry.RegisterComponent<ThievesController>();
    registry.RegisterComponent<ThiefBot>();
    registry.RegisterComponent<Atm>();
    registry.RegisterComponent<UIAtmProgress>();
    registry.RegisterComponent<DoorOpening>();
    registry.RegisterComponent<DoorSliding>();
    registry.RegisterComponent<ScaleObject>();
    registry.RegisterComponent<BackgroundHightlighter>();
    registry.RegisterComponent<BillBoardObject>();
    registry.RegisterComponent<FixedRotation>();
    // Vehicles: car customers, supply vans and the phone order screen.
    registry.RegisterComponent<Car>();
    registry.RegisterComponent<CarCustomer>();
    registry.RegisterComponent<MapCar>();
    registry.RegisterComponent<PhoneOrderGUI>();
    registry.RegisterComponent<CarRequirementItem>();
    registry.RegisterComponent<TransitCar>();
    // Goods, stacks and piles.
    registry.RegisterComponent<MovingObject>();
    // MovingObject, registered just above, has no include of its own name at the top: its
    // declaration arrives through one of the other headers. Trimming includes that look unneeded
    // can therefore stop this group from compiling.
    registry.RegisterComponent<Product>();
    registry.RegisterComponent<MoneyProduct>();
    registry.RegisterComponent<DynamicPositionsCollector>();
    registry.RegisterComponent<FixedPositionsCollector>();
    registry.RegisterComponent<FixedPositionProductContainer>();
    registry.RegisterComponent<DynamicPositionProductContainer>();
    registry.RegisterComponent<MoneyContainer>();
    registry.RegisterComponent<StaticMoneyContainer>();
    registry.RegisterComponent<ChickenProduct>();
    registry.RegisterComponent<ProductCreator>();
    // TutorialFocus is kept with the goods, while TutorialPointer and MovingTutorial have a group
    // of their own after the play screen's widgets.
    registry.RegisterComponent<TutorialFocus>();
    registry.RegisterAsset<ProductData>();
    // Sound.
    registry.RegisterComponent<AudioManager>();
    registry.RegisterComponent<AudioItem>();
    // The play screen and the HUD widgets.
    registry.RegisterComponent<PlayGUI>();
    registry.RegisterComponent<InterAdsWaiter>();
    registry.RegisterComponent<CoinBar>();
    registry.RegisterComponent<ButtonTimer>();
    registry.RegisterComponent<CountdownData>();
    registry.RegisterComponent<UIPositionControl>();
    registry.RegisterComponent<RequirementDisplay>();
    registry.RegisterComponent<CoinGainText>();
    registry.RegisterComponent<CoinGainFeedback>();
    registry.RegisterComponent<RequirementItem>();
    registry.RegisterComponent<UIMultiRequirement>();
    registry.RegisterComponent<UIProgress>();
    // The one class of this group that needs a namespace; the widgets above it are global.
    registry.RegisterComponent<NimloExtension::UI::GetPointBar>();
    // The hints' pointer and joystick hand.
    registry.RegisterComponent<TutorialPointer>();
    registry.RegisterComponent<MovingTutorial>();
    // The upgrade screen.
    registry.RegisterComponent<UpgradeGUI>();
    registry.RegisterComponent<UpgradeTab>();
    registry.RegisterComponent<UpgradeItem>();
    // The mart income screen.
    registry.RegisterComponent<MartIncomeGUI>();
    registry.RegisterComponent<MartIncomItemUI>();
    // The heading above fits only the two lines before this one. ShopGUI and HatItem follow
    // without a heading of their own, and their headers are included with the general screens.
    registry.RegisterComponent<ShopGUI>();
    registry.RegisterComponent<HatItem>();
    // The widget animation kit.
    registry.RegisterComponent<NimloExtension::UI::JumpAndShakeAnim>();
    // The fifteen classes of this kit fall into three scopes: three in NimloExtension::UI, three
    // in NimloExtension::UI::Animation and nine in the global namespace. Check the header before
    // copying a neighbour's prefix, since ScaleAnim and ShakeAnim, for instance, differ.
    registry.RegisterComponent<BouncingAnim>();
    registry.RegisterComponent<NimloExtension::UI::Animation::ScaleAnim>();
    registry.RegisterComponent<NotificationAnim>();
    registry.RegisterComponent<UpDownAnimation>();
    registry.RegisterComponent<NimloExtension::UI::Animation::RotateAnim>();
    registry.RegisterComponent<NimloExtension::UI::Animation::ClockWiseAnimation>();
    registry.RegisterComponent<BGLoop>();
    registry.RegisterComponent<NimloExtension::UI::FadingSpriteRenderer>();
    registry.RegisterComponent<NimloExtension::UI::JumpIcon>();
    registry.RegisterComponent<ComboEffect>();
    registry.RegisterComponent<LoadingTextAnim>();
    registry.RegisterComponent<ButtonScale>();
    registry.RegisterComponent<ShakeAnim>();
    registry.RegisterComponent<CoinPopEffect>();
}

// The registry is a function-local static, so it is built during the first call, and C++ makes
// other threads that arrive meanwhile wait for it. The reference stays valid until static objects
// are destroyed at exit. Registration must not call back into AllTypes, because re-entering a
// static's initialisation is undefined behaviour.
const engine::TypeRegistry& AllTypes() {
    // The trailing parentheses call the lambda on the spot, which lets the registry be filled
    // while it is mutable and be const from then on. If the lambda throws, the static counts as
    // uninitialised and the next call starts again from an empty registry.
    static const engine::TypeRegistry registry = [] {
        engine::TypeRegistry types;
        // Both calls must receive the same local object; without either one, the types it
        // registers would be absent from the result.
        engine::RegisterEngineTypes(types);
        RegisterGameTypes(types);
        return types;
    }();
    return registry;
}
