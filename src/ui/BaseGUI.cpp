/*
 * Opens and closes a screen by switching its object on and off, handing over to the anim when
 * there is one. isOpenning changes as soon as a call is accepted, while isAnimating lasts until
 * the anim calls back.
 */
#include "ui/BaseGUI.h"

#include "platform/core/GameObject.h"

namespace NimloExtension::GUI {

void BaseGUI::Close(std::function<void()> finish) {
    Animation::GUIAnim* animation = anim.Get();
    if (animation && isOpenning) {
        isAnimating = true;
        // The callback holds a Ref because the screen may be destroyed while the anim runs; finish
        // is then dropped.
        animation->Close([self = engine::Ref<BaseGUI>(this), finish = std::move(finish)] {
            if (!self) {
                return;
            }
            self->isAnimating = false;
            self->GetGameObject().SetActive(false);
            if (finish) {
                finish();
            }
        });
    } else {
        // Without an anim, finish runs while the object is still active, before it is hidden.
        if (finish) {
            finish();
        }
        GetGameObject().SetActive(false);
    }
    isOpenning = false;
}

void BaseGUI::Open(const std::vector<std::any>& initParams, std::function<void()> finish) {
    (void)initParams;
    if (isOpenning) {
        return;
    }
    isOpenning = true;
    // Numbers start at 1, so 0 means never opened; a refused Open uses none up.
    openOrder = ++opensSoFar;
    if (Animation::GUIAnim* animation = anim.Get()) {
        GetGameObject().SetActive(true);
        isAnimating = true;
        animation->Open([self = engine::Ref<BaseGUI>(this), finish = std::move(finish)] {
            if (!self) {
                return;
            }
            self->isAnimating = false;
            if (finish) {
                finish();
            }
        });
    } else {
        if (finish) {
            finish();
        }
        GetGameObject().SetActive(true);
    }
}

// An override must call this one, or SetUp does not run.
void BaseGUI::Awake() {
    SetUp();
}

engine::Canvas* BaseGUI::MainCanvas() {
    if (!mainCanvas) {
        mainCanvas = GetComponent<engine::Canvas>();
    }
    return mainCanvas.Get();
}

}  // namespace NimloExtension::GUI
