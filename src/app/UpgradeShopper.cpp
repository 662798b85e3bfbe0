/*
 * Works out the next input from what the screen shows at that moment, so each step either taps,
 * scrolls or waits and then returns. The stages follow from the state found: screen closed, row
 * not listed, button outside the viewport, button in view. Apart from the cached screen, the one
 * thing remembered between steps is that the buy button was tapped, which holds back further input
 * until `Begin` starts a new errand.
 */
#include "app/UpgradeShopper.h"

#include <vector>

#include "app/AutoplayGoal.h"
#include "app/StickDriver.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "progression/UpgradeGUI.h"
#include "progression/UpgradeItem.h"
#include "progression/UpgradeTab.h"
#include "ui/PlayGUI.h"

namespace {

engine::RectTransform::Rect AreaOf(const engine::Component& widget) {
    const auto* rect = widget.GetGameObject().GetComponent<engine::RectTransform>();
    return rect ? engine::RectTransformUtility::WorldRect(*rect) : engine::RectTransform::Rect{};
}

bool Shown(const engine::Component* widget) {
    return widget && widget->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void UpgradeShopper::Step(const AutoplayGoal& goal) {
    UpgradeGUI* open = Screen();
    if (!open || !open->IsOpenning()) {
        OpenScreen();
        return;
    }
    if (open->IsAnimating() || boughtTapped) {
        return;
    }
    // Stays null while the wanted record has no visible row, which is taken to mean that another
    // tab is open.
    UpgradeItem* row = nullptr;
    for (const engine::Ref<UpgradeItem>& item : open->Items()) {
        if (Shown(item.Get()) && item->CurrentData() == goal.upgrade) {
            row = item.Get();
        }
    }
    if (!row) {
        for (const engine::Ref<UpgradeTab>& tab : open->Tabs()) {
            if (tab && tab->Index() == goal.tab && Shown(tab.Get())) {
                stick.Tap(*tab);
            }
        }
        return;
    }
    engine::Button* buy = goal.byAd ? row->AdsUpgradeButton() : row->CoinUpgradeButton();
    // A hidden button is waited for: nothing is marked as tapped, so the next step looks again.
    if (!Shown(buy)) {
        return;
    }
    const engine::RectTransform::Rect area = AreaOf(*buy);
    const auto* list = row->GetGameObject().GetComponentInParent<engine::ScrollRect>();
    const engine::RectTransform* viewport = list ? list->ViewRect() : nullptr;
    // Without a scroll list around the row there is nothing to bring into view, and the button is
    // tapped where it stands.
    if (viewport) {
        const engine::RectTransform::Rect seen = engine::RectTransformUtility::WorldRect(*viewport);
        // Screen y grows upwards: a wheel notch up brings rows above the viewport down into it.
        if (area.y + area.height > seen.y + seen.height) {
            stick.Scroll(seen.Center(), engine::Vector2(0.0f, 1.0f));
            return;
        }
        // With a viewport from y = 100 to 500, a button at y = 80 scrolls down, and one at y = 480
        // of height 40 ends at 520 and scrolls up.
        if (area.y < seen.y) {
            stick.Scroll(seen.Center(), engine::Vector2(0.0f, -1.0f));
            return;
        }
    }
    stick.Tap(area.Center());
    boughtTapped = true;
}

UpgradeGUI* UpgradeShopper::Screen() {
    // The reference also reads null once the screen was destroyed, so a new one is then searched
    // for.
    if (!screen) {
        const std::vector<UpgradeGUI*> found = world.FindObjectsOfType<UpgradeGUI>(true);
        screen = found.empty() ? nullptr : found.front();
    }
    return screen.Get();
}

void UpgradeShopper::OpenScreen() {
    for (PlayGUI* play : world.FindObjectsOfType<PlayGUI>()) {
        const engine::Button* button = play->UpgradeButtonWidget();
        if (Shown(button) && button->Interactable()) {
            stick.Tap(*button);
            // Stops at the first usable button, to keep to one tap a step.
            return;
        }
    }
}
