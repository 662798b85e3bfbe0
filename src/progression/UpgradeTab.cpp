/*
 * Turns a click on the Button beside it into one OnSelectTab event; the listener clears the flag
 * again when another tab takes over.
 */
#include "progression/UpgradeTab.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void UpgradeTab::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("UpgradeTab on " + GetGameObject().Path() +
                                " has no Button beside it: nothing can select it");
        return;
    }
    button->onClick.AddListener(this, [this] { OnClick(); });
}

void UpgradeTab::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveListener(this);
    }
}

void UpgradeTab::OnClick() {
    if (isSelected) {
        return;
    }
    // Set before the event, so listeners already see this tab as selected and a nested click stops
    // at the check above.
    isSelected = true;
    OnSelectTab.Invoke(this);
    ShowSelected(true);
}

void UpgradeTab::ShowSelected(bool selected) {
    if (tabIcon) {
        tabIcon->SetSprite(selected ? selectedSprite : deselectedSprite);
    }
}
