#include "app/IncomeCollector.h"

#include <vector>

#include "app/AutoplayGoal.h"
#include "app/StickDriver.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "progression/MartIncomItemUI.h"
#include "progression/MartIncomeGUI.h"
#include "services/AdManager.h"
#include "ui/PlayGUI.h"

namespace {

bool Pressable(const engine::Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->Interactable();
}

engine::Vector2 MiddleOf(const engine::Component& widget) {
    const auto* rect = widget.GetGameObject().GetComponent<engine::RectTransform>();
    return rect ? engine::RectTransformUtility::WorldRect(*rect).Center() : engine::Vector2();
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
        const bool adReady = AdManager::Ins() && AdManager::Ins()->IsRewardVideoAvailable();
        engine::Button* collect = adReady && Pressable(row->CollectExtraButton())
                                      ? row->CollectExtraButton()
                                      : row->CollectButton();
        if (Pressable(collect)) {
            stick.Tap(MiddleOf(*collect));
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
            stick.Tap(MiddleOf(*button));
            return;
        }
    }
}
