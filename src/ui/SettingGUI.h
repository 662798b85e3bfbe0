#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/VectorSprite.h"
#include "ui/BaseGUI.h"

class DataManager;

// The settings screen ("SettingGUI"): four switches and an exit button. Each switch flips its
// stored setting, sends one analytics event by the new state and shows the new state on its
// button (buttonSprites[1] on, [0] off). The stored states are read once, on the screen's
// first frame; afterwards only the switches change the images.
class SettingGUI : public NimloExtension::GUI::BaseGUI {
public:
    static constexpr std::size_t OFF_SPRITE = 0;
    static constexpr std::size_t ON_SPRITE = 1;

    void Start() override;
    void OnDestroy() override;

    void ResetStates();
    void OnClickJoyStickButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickVibrateButton();
    void OnClickExit();

    // What each switch shows: true for the "on" sprite; false also without a button or image.
    bool ShowsOn(const engine::Button* button) const;
    const engine::Button* JoyStickButton() const { return joyStickButton.Get(); }
    const engine::Button* SoundButton() const { return soundButton.Get(); }
    const engine::Button* MusicButton() const { return musicButton.Get(); }
    const engine::Button* VibrateButton() const { return vibrateButton.Get(); }

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("joyStickButton", &SettingGUI::joyStickButton).Required();
        r.Field("soundButton", &SettingGUI::soundButton).Required();
        r.Field("musicButton", &SettingGUI::musicButton).Required();
        r.Field("vibrateButton", &SettingGUI::vibrateButton).Required();
        r.Field("exitButton", &SettingGUI::exitButton).Required();
        r.Field("buttonSprites", &SettingGUI::buttonSprites);
    }

private:
    using Getter = bool (DataManager::*)() const;
    using Setter = void (DataManager::*)(bool);

    // Flips the stored setting, logs "<name>_on_" or "<name>_off_" by its new state and shows
    // that state on the switch.
    void Flip(engine::Button* button, const std::string& eventName, Getter isOn, Setter setOn);
    void SetButtonImage(engine::Button* button, bool isOn);

    engine::Ref<engine::Button> joyStickButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> vibrateButton;
    engine::Ref<engine::Button> exitButton;
    std::vector<engine::VectorSprite*> buttonSprites;  // 0 = off, 1 = on
};
