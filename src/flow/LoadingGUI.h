#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "ui/BaseGUI.h"

// The full-screen loading screen that covers a change of mart. Opening shows it at once;
// closing fades it out:
//   t = 0      every graphic starts fading to alpha 0 (0.5 s, linear, game time)
//   t = 0.5 s  the screen is deactivated (unscaled time, so a paused game still uncovers)
// Opening again meanwhile cancels the fade and the deactivation, so a second map load that
// starts while the first one uncovers keeps the view covered.
class LoadingGUI : public NimloExtension::GUI::BaseGUI {
public:
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float HIDE_AFTER_SECONDS = 0.5f;

    void Close(std::function<void()> finish) override;
    void Open(const std::vector<std::any>& initParams, std::function<void()> finish) override;

    // Activates the screen with every graphic fully opaque.
    void Show();
    // Fades the graphics out and deactivates the screen once the fade is over.
    void Hide();

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("graphics", &LoadingGUI::graphics);
    }

private:
    void FadeOut(std::function<void()> hidden);

    // Faded together.
    std::vector<engine::Ref<engine::Graphic>> graphics;
};
