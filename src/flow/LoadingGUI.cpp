/*
 * Covers the view at once on opening and fades it away on closing. FadeOut starts a tween for each
 * graphic and one delayed call that deactivates the object and then reports the end; they share
 * one id, so Show can cancel them together.
 */
#include "flow/LoadingGUI.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WidgetShortcuts.h"

void LoadingGUI::Close(std::function<void()> finish) {
    if (!isOpenning) {
        BaseGUI::Close(std::move(finish));
        return;
    }
    // Cleared before the fade, so a repeated Close goes to the base class instead of restarting
    // it.
    isOpenning = false;
    FadeOut(std::move(finish));
}

void LoadingGUI::Open(const std::vector<std::any>& initParams, std::function<void()> finish) {
    Show();
    BaseGUI::Open(initParams, std::move(finish));
}

void LoadingGUI::Show() {
    engine::Tweens::Kill(engine::TweenId(InstanceId()), false);
    GetGameObject().SetActive(true);
    for (const auto& graphic : graphics) {
        if (graphic) {
            graphic->SetAlpha(1.0f);
        }
    }
}

void LoadingGUI::Hide() {
    FadeOut(nullptr);
}

// Every tween of the fade carries this screen's id, so Show can cancel a fade in progress.
void LoadingGUI::FadeOut(std::function<void()> hidden) {
    const engine::TweenId id(InstanceId());
    engine::Tweens::Kill(id, false);
    for (const auto& graphic : graphics) {
        if (graphic) {
            engine::DOFade(*graphic, 0.0f, FADE_SECONDS).SetEase(engine::Ease::Linear).SetId(id);
        }
    }
    // Held as a Ref because the object may be destroyed during the delay; the callback runs even
    // then.
    const engine::Ref<engine::GameObject> screen(&GetGameObject());
    engine::Tweens::DelayedCall(HIDE_AFTER_SECONDS, [screen, hidden = std::move(hidden)] {
        if (screen) {
            screen->SetActive(false);
        }
        if (hidden) {
            hidden();
        }
    }).SetId(id);
}
