/*
 * Connects the settings buttons to the stored settings. Start attaches the handlers and then draws
 * the stored states; from there each switch click ends in Flip, which changes the stored value,
 * logs it and redraws the button. The sound and music switches also notify the audio manager
 * before flipping. OnDestroy detaches what Start attached, using the screen itself as the listener
 * key.
 */
#include "ui/SettingGUI.h"

#include <functional>

#include "data/DataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"
#include "services/LogEventManager.h"

namespace {

// The owner pointer is the key under which StopListening later removes the handler, so both calls
// must pass the same one.
void Listen(engine::Button* button, const void* owner, std::function<void()> handler) {
    if (button) {
        button->onClick.AddListener(owner, std::move(handler));
    }
}

void StopListening(engine::Button* button, const void* owner) {
    if (button) {
        button->onClick.RemoveListener(owner);
    }
}

}  // namespace

void SettingGUI::Start() {
    Listen(joyStickButton.Get(), this, [this] { OnClickJoyStickButton(); });
    Listen(soundButton.Get(), this, [this] { OnClickSoundButton(); });
    Listen(musicButton.Get(), this, [this] { OnClickMusicButton(); });
    Listen(vibrateButton.Get(), this, [this] { OnClickVibrateButton(); });
    Listen(exitButton.Get(), this, [this] { OnClickExit(); });
    if (buttonSprites.size() != 2 || !buttonSprites[OFF_SPRITE] || !buttonSprites[ON_SPRITE]) {
        engine::Debug::LogWarning("SettingGUI on '" + GetGameObject().Path() +
                                  "' needs two buttonSprites, off then on; the switches work "
                                  "but keep the look they have");
    }
    ResetStates();
}

// The handlers capture this screen, so they must be removed before it goes away; otherwise a
// button that outlives it would call into a destroyed object.
void SettingGUI::OnDestroy() {
    for (engine::Button* button : {joyStickButton.Get(), soundButton.Get(), musicButton.Get(),
                                   vibrateButton.Get(), exitButton.Get()}) {
        StopListening(button, this);
    }
}

// Without a data manager the buttons keep the images they already have.
void SettingGUI::ResetStates() {
    const DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    SetButtonImage(joyStickButton.Get(), data->ShowJoystick());
    SetButtonImage(soundButton.Get(), data->IsOnSound());
    SetButtonImage(musicButton.Get(), data->IsOnMusic());
    SetButtonImage(vibrateButton.Get(), data->CanVibrate());
}

void SettingGUI::OnClickJoyStickButton() {
    Flip(joyStickButton.Get(), "joystick", &DataManager::ShowJoystick,
         &DataManager::SetShowJoystick);
}

void SettingGUI::OnClickSoundButton() {
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->TurnOnOffSFX();
    }
    Flip(soundButton.Get(), "sound", &DataManager::IsOnSound, &DataManager::SetIsOnSound);
}

// Music is the audio master switch: it silences effects and music alike.
void SettingGUI::OnClickMusicButton() {
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->TurnOnOffAll();
    }
    Flip(musicButton.Get(), "music", &DataManager::IsOnMusic, &DataManager::SetIsOnMusic);
}

void SettingGUI::OnClickVibrateButton() {
    Flip(vibrateButton.Get(), "vibration", &DataManager::CanVibrate, &DataManager::SetCanVibrate);
}

void SettingGUI::OnClickExit() {
    Close(nullptr);
}

bool SettingGUI::ShowsOn(const engine::Button* button) const {
    const auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    return image && buttonSprites.size() > ON_SPRITE && image->Sprite() == buttonSprites[ON_SPRITE];
}

// The member pointers let one body serve all four switches. Without a data manager it returns
// before logging or redrawing, so the button keeps its look.
void SettingGUI::Flip(engine::Button* button, const std::string& eventName, Getter isOn,
                      Setter setOn) {
    DataManager* data = DataManager::Ins();
    if (!data) {
        return;
    }
    (data->*setOn)(!(data->*isOn)());
    // Reads the value back after setting it, so the event and the image follow what the data
    // manager reports. Sound going from off to on logs "sound_on_".
    const bool nowOn = (data->*isOn)();
    if (LogEventManager* events = LogEventManager::Ins()) {
        events->LogAnalyticEvent(eventName + (nowOn ? "_on_" : "_off_"));
    }
    SetButtonImage(button, nowOn);
}

void SettingGUI::SetButtonImage(engine::Button* button, bool isOn) {
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    const std::size_t index = isOn ? ON_SPRITE : OFF_SPRITE;
    // The bounds check lets a short sprite list work: with a single sprite, index 0 is still drawn
    // for off, while on leaves the image unchanged.
    if (image && index < buttonSprites.size()) {
        image->SetSprite(buttonSprites[index]);
    }
}
