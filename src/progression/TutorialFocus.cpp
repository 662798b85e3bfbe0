#include "progression/TutorialFocus.h"

#include <utility>

#include "foundation/PrefsExtension.h"

using NimloExtension::Common::PrefsExtension;

bool TutorialFocus::IsShowed() {
    const std::string key = ShowedKey();
    return !key.empty() && PrefsExtension::GetBool(key, false);
}

void TutorialFocus::SetIsShowed(bool value) {
    const std::string key = ShowedKey();
    if (!key.empty()) {
        PrefsExtension::SetBool(key, value);
    }
}

void TutorialFocus::Start() {
    if (autoShow) {
        CheckToShow();
    }
}

void TutorialFocus::CheckToShow() {
    if (!IsShowed()) {
        Show();
    }
}

void TutorialFocus::Show(std::function<void()> finish) {
    SetIsShowed(true);
    if (showPointer) {
        pointing = true;
    }
    if (finish) {
        finish();
    }
}

void TutorialFocus::HideTutorial() {
    pointing = false;
}

std::string TutorialFocus::ShowedKey() {
    DataIdentifier* identity = Identifier();
    return identity && !identity->UniqueID().empty() ? IS_SHOWED_TUTORIAL + identity->UniqueID()
                                                     : std::string();
}
