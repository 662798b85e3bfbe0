/*
 * Ties a button's click to closing the screen around it, from Awake until OnDestroy.
 */
#include "ui/CloseButton.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "ui/BaseGUI.h"

namespace NimloExtension::GUI {

void CloseButton::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("CloseButton on " + GetGameObject().Path() +
                                " has no Button beside it: nothing can press it");
        return;
    }
    button->onClick.AddListener(this, [self = engine::Ref<CloseButton>(this)] {
        // The screen is looked up at each click, not cached in Awake, so a button moved under
        // another screen closes that one. Outside any screen the click does nothing.
        if (BaseGUI* screen = self ? self->Screen() : nullptr) {
            screen->Close(nullptr);
        }
    });
}

void CloseButton::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) {
        // Removes the listener by the same owner key it was added with.
        button->onClick.RemoveListener(this);
    }
}

BaseGUI* CloseButton::Screen() const {
    return GetComponentInParent<BaseGUI>();
}

}  // namespace NimloExtension::GUI
