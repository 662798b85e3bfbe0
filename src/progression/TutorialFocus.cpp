/*
 * Shows a hint at most once by itself, or on demand through Show. Show stores the flag, puts up
 * the pointer and then tries the camera; the finish callback goes with the camera focus if there
 * is one and otherwise runs straight away. HideTutorial takes down only the pointer, leaving the
 * flag and any camera focus alone.
 */
#include "progression/TutorialFocus.h"

#include <memory>
#include <utility>

#include "foundation/PrefsExtension.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/World.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "ui/PlayGUI.h"

using NimloExtension::Common::PrefsExtension;
using NimloExtension::Common::ServiceLocator;

bool TutorialFocus::IsShowed() {
    const std::string_view key = ShowedKey();
    // A hint without a key always reads as not shown, so CheckToShow shows it each time it is
    // called.
    return !key.empty() && PrefsExtension::GetBool(key, false);
}

void TutorialFocus::SetIsShowed(bool value) {
    const std::string_view key = ShowedKey();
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
    // Stored before anything appears, so the hint counts as shown even if no pointer or camera is
    // available.
    SetIsShowed(true);
    if (showPointer) {
        SpawnTutorialPointer();
    }
    // The callback is passed as a copy, so it is still intact here when FocusCamera returns false.
    if (focusCamera && FocusCamera(finish)) {
        return;
    }
    if (finish) {
        finish();
    }
}

void TutorialFocus::HideTutorial() {
    pointing = false;
    currentPointer.Recyle();
}

// A hint shown again while its pointer is up keeps that pointer.
void TutorialFocus::SpawnTutorialPointer() {
    // Set ahead of the early returns, so IsPointing holds even if no widget can be spawned.
    pointing = true;
    if (currentPointer) {
        return;
    }
    auto* screen = ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (!screen || !tutorialPointerPrefab) {
        return;
    }
    currentPointer = screen->SpawnControlPositionUI<UIPositionControl>(tutorialPointerPrefab.Get(),
                                                                       PointerTarget());
}

// Without a follow target the pointer marks the hint's own position.
engine::Transform* TutorialFocus::PointerTarget() {
    return tutorialPointerFollowTarget ? tutorialPointerFollowTarget.Get() : &GetTransform();
}

// A focus taken over by a later one (a hint's or an upgrade's) finishes at that moment, so that
// what waits on it (a thief's escape) goes on; the camera goes to the latest target and returns
// once.
bool TutorialFocus::FocusCamera(std::function<void()> finish) {
    auto* cameras = ServiceLocator::Instance()->GetService<CameraController>(false);
    if (!cameras) {
        return false;
    }
    // One player per map scene.
    const auto players = GetWorld().FindObjectsOfType<Player>();
    const engine::Ref<Player> player(players.empty() ? nullptr : players.front());
    // Both camera callbacks share this one holder. The exchange empties it before the call, so the
    // finish runs at most once, even if it leads to another focus that triggers the second
    // callback.
    auto done = std::make_shared<std::function<void()>>(std::move(finish));
    const auto runFinish = [done] {
        if (std::function<void()> once = std::exchange(*done, nullptr)) {
            once();
        }
    };
    cameras->Focus(
        cameraFollowTarget.Get(), timeFocus,
        [player, runFinish] {
            // The player is looked up when the focus starts and may be gone when it ends; the
            // finish must still run then.
            if (player) {
                player->RefocusCamera();
            }
            runFinish();
        },
        runFinish);
    return true;
}

std::string_view TutorialFocus::ShowedKey() {
    DataIdentifier* identity = Identifier();
    return identity && !identity->UniqueID().empty()
               ? std::string_view(showedKey.Of(IS_SHOWED_TUTORIAL, identity->UniqueID()))
               : std::string_view();
}
