/*
 * Checks that the phone is the topmost open screen, waits out its animation, picks a button and
 * taps it through the stick driver on alternate frames. The return value tells the caller whether
 * the phone keeps this frame.
 */
#include "app/PhoneAnswerer.h"

#include "app/StickDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "ui/GUIController.h"
#include "vehicles/CarCustomer.h"

bool PhoneAnswerer::Step(bool handingOver) {
    const auto* screens = NimloExtension::GUI::GUIController::Ins();
    const NimloExtension::GUI::BaseGUI* top = screens ? screens->TopmostOpen() : nullptr;
    if (!top || top->GetGameObject().Name() != CarCustomer::PHONE_ORDER_GUI) {
        tapped = false;
        return false;
    }
    if (top->IsAnimating()) {
        return true;
    }
    const bool adReady = AdManager::Ins() && AdManager::Ins()->IsRewardVideoAvailable();
    engine::Button* collect = adReady ? Pressable(MULTIPLE_COLLECT_BUTTON) : nullptr;
    // Also reached when a video is ready but its button is hidden or disabled.
    if (!collect) {
        collect = Pressable(COLLECT_BUTTON);
    }
    if (!collect) {
        tapped = false;
        return handingOver;
    }
    // Flips on each frame that has a button to press: tap, pause, tap. After a reset the first
    // such frame taps at once.
    tapped = !tapped;
    if (tapped) {
        stick.Tap(*collect);
    }
    return true;
}

engine::Button* PhoneAnswerer::Pressable(const char* path) const {
    engine::GameObject* found = world.FindByPath(path);
    auto* button = found ? found->GetComponent<engine::Button>() : nullptr;
    return button && found->ActiveInHierarchy() && button->Interactable() ? button : nullptr;
}
