#pragma once

#include <functional>
#include <string>

#include "data/SavableObject.h"

// A one-shot hint of the mart's first-time guidance. Its shown flag is stored under
// "IS_SHOWED_TUTORIAL" + its unique id, so CheckToShow shows each hint once in the life of
// the save, while Show repeats every time it is called.
class TutorialFocus : public SavableObject {
public:
    static constexpr const char* IS_SHOWED_TUTORIAL = "IS_SHOWED_TUTORIAL";

    // False, and nothing stored, for a hint without identity.
    bool IsShowed();
    void SetIsShowed(bool value);

    // Shows itself when created if autoShow and never shown.
    void Start() override;

    // Show, unless it was shown before.
    void CheckToShow();
    // Shows the hint even if it was shown before; `finish` (may be empty) runs once the hint
    // is done with the player's attention.
    void Show(std::function<void()> finish = nullptr);
    // The player did what the hint points at. The stored flag stays set.
    void HideTutorial();

    // The pointer is up: from Show until HideTutorial.
    bool IsPointing() const { return pointing; }

    template <class R>
    static void Reflect(R& r) {
        SavableObject::Reflect(r);
        r.Field("autoShow", &TutorialFocus::autoShow);
        r.Field("showPointer", &TutorialFocus::showPointer);
    }

private:
    std::string ShowedKey();

    bool autoShow = false;
    bool showPointer = false;
    bool pointing = false;
};
