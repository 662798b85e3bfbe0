#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/PrefixedKey.h"
#include "data/SavableObject.h"
#include "foundation/PooledRef.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/UIPositionControl.h"

// A one-shot hint of the mart's first-time guidance. Its shown flag is stored under
// "IS_SHOWED_TUTORIAL" + its unique id, so CheckToShow shows each hint once in the life of
// the save, while Show repeats every time it is called. A shown hint puts a pointer over its
// spot and can swing the camera there for a moment before handing it back to the player.
class TutorialFocus : public SavableObject {
public:
    static constexpr const char* IS_SHOWED_TUTORIAL = "IS_SHOWED_TUTORIAL";
    // The tag of the delayed camera return; one focus return is pending at a time.
    static constexpr float DEFAULT_TIME_FOCUS = 0.5f;

    // False, and nothing stored, for a hint without identity.
    bool IsShowed();
    void SetIsShowed(bool value);

    // Shows itself when created if autoShow and never shown.
    void Start() override;

    // Show, unless it was shown before.
    void CheckToShow();
    // Shows the hint even if it was shown before; `finish` (may be empty) runs once the hint
    // is done with the player's attention: at once without a camera focus, else when the
    // camera is handed back, or when a later focus takes the camera over.
    void Show(std::function<void()> finish = nullptr);
    // The player did what the hint points at: the pointer goes back to its pool. The stored
    // flag stays set.
    void HideTutorial();

    // The pointer is up: from a Show with showPointer until HideTutorial. A hint without a
    // pointer template or play screen points without a widget.
    bool IsPointing() const { return pointing; }
    UIPositionControl* CurrentPointer() const { return currentPointer.Get(); }

    template <class R>
    static void Reflect(R& r) {
        SavableObject::Reflect(r);
        r.Field("autoShow", &TutorialFocus::autoShow);
        r.Field("showPointer", &TutorialFocus::showPointer);
        r.Field("focusCamera", &TutorialFocus::focusCamera);
        r.Field("timeFocus", &TutorialFocus::timeFocus);
        r.Field("tutorialPointerPrefab", &TutorialFocus::tutorialPointerPrefab);
        r.Field("cameraFollowTarget", &TutorialFocus::cameraFollowTarget);
        r.Field("tutorialPointerFollowTarget", &TutorialFocus::tutorialPointerFollowTarget);
    }

private:
    // Empty without a unique id: the hint then is not remembered.
    std::string_view ShowedKey();
    void SpawnTutorialPointer();
    // False when the map has no camera rig: the caller then finishes at once.
    bool FocusCamera(std::function<void()> finish);
    engine::Transform* PointerTarget();

    bool autoShow = false;
    bool showPointer = false;
    bool focusCamera = false;
    float timeFocus = DEFAULT_TIME_FOCUS;
    engine::Ref<UIPositionControl> tutorialPointerPrefab;
    engine::Ref<engine::Transform> cameraFollowTarget;
    engine::Ref<engine::Transform> tutorialPointerFollowTarget;
    NimloExtension::Common::PooledRef<UIPositionControl> currentPointer;
    bool pointing = false;
    PrefixedKey showedKey;
};
