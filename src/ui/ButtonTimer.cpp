/*
 * Runs a button's countdown as a coroutine that updates the text and stores the rest once a
 * second. Being starts it and locks the button; OnEnd unlocks it. Awake only reads the stored
 * seconds into durationLeft and starts nothing.
 */
#include "ui/ButtonTimer.h"

#include <cstdio>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// "{0:00} : {1:00}": whole minutes, then the seconds left over, each at least two digits.
std::string CountdownText(int seconds) {
    // For example, 125 seconds give "02 : 05".
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

void ButtonTimer::Awake() {
    if (!HasKey()) {
        engine::Debug::LogWarning("ButtonTimer on '" + GetGameObject().Path() +
                                  "' has no countdownName, so its countdown is not stored");
        return;
    }
    // The default of -1 tells a countdown that was never stored from one that ran down to 0.
    durationLeft = engine::PlayerPrefs::GetInt(buttonData->CountdownName(), -1);
}

bool ButtonTimer::HasKey() const {
    return buttonData && !buttonData->CountdownName().empty();
}

void ButtonTimer::Being(int second) {
    // A countdown still running must stop first, or two coroutines would both decrement
    // remainingDuration.
    StopCoroutine(countdown);
    if (thisButton) {
        thisButton->SetInteractable(false);
    }
    if (timer) {
        timer->GetGameObject().SetActive(true);
    }
    remainingDuration = second;
    counting = true;
    countdown = StartCoroutine(Countdown());
}

void ButtonTimer::OnEnd() {
    counting = false;
    if (thisButton) {
        thisButton->SetInteractable(true);
    }
    if (timer) {
        timer->GetGameObject().SetActive(false);
    }
}

engine::Routine ButtonTimer::Countdown() {
    // From 3, the text shows 3, 2, 1 while 2, 1, 0 are stored; OnEnd follows one second after the
    // 0.
    while (remainingDuration > 0) {
        if (timerText) {
            timerText->SetText(CountdownText(remainingDuration));
        }
        --remainingDuration;
        StoreRemaining();
        co_await engine::WaitForSeconds(1.0);
    }
    OnEnd();
}

void ButtonTimer::StoreRemaining() const {
    if (HasKey()) {
        engine::PlayerPrefs::SetInt(buttonData->CountdownName(), remainingDuration);
    }
}
