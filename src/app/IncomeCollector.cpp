/*
 * Works as a small state machine driven by repeated Step calls: it taps the play screen's button
 * until the income screen is open, waits out the animation, then taps the collect button of the
 * row whose map matches the goal. After that tap collectTapped keeps further steps idle until
 * Begin.
 */
#include "app/IncomeCollector.h"

#include <vector>

#include "app/AutoplayGoal.h"
#include "app/StickDriver.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "progression/MartIncomItemUI.h"
#include "progression/MartIncomeGUI.h"
#include "services/AdManager.h"
#include "ui/PlayGUI.h"

namespace {

bool Pressable(const engine::Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->Interactable();
}

}  // namespace

void IncomeCollector::Step(const AutoplayGoal& goal) {
    MartIncomeGUI* open = Screen();
    if (!open || !open->IsOpenning()) {
        OpenScreen();
        return;
    }
    if (open->IsAnimating() || collectTapped) {
        return;
    }
    for (const engine::Ref<MartIncomItemUI>& row : open->SpawnedItems()) {
        if (!row || row->CurrentMapIndex() != goal.map) {
            continue;
        }
        // With no ad manager, no video ready or an extra button that cannot be pressed, the choice
        // falls back to the plain collect button.
        const bool adReady = AdManager::Ins() && AdManager::Ins()->IsRewardVideoAvailable();
        engine::Button* collect = adReady && Pressable(row->CollectExtraButton())
                                      ? row->CollectExtraButton()
                                      : row->CollectButton();
        if (Pressable(collect)) {
            stick.Tap(*collect);
            // Set only after a tap, so an unpressable button is tried again next step.
            collectTapped = true;
        }
    }
}

MartIncomeGUI* IncomeCollector::Screen() {
    if (!screen) {
        const std::vector<MartIncomeGUI*> found = world.FindObjectsOfType<MartIncomeGUI>(true);
        screen = found.empty() ? nullptr : found.front();
    }
    return screen.Get();
}

void IncomeCollector::OpenScreen() {
    for (PlayGUI* play : world.FindObjectsOfType<PlayGUI>()) {
        const engine::Button* button = play->MartIncomeButtonWidget();
        if (Pressable(button)) {
            stick.Tap(*button);
            return;
        }
    }
}
