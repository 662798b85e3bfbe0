/*
 * Turns the player's entering and leaving into scale changes on the ScaleObject found in Awake;
 * without one, both do nothing.
 */
#include "stations/BackgroundHightlighter.h"

void BackgroundHightlighter::Awake() {
    bgObject = GetComponent<ScaleObject>();
    if (ScaleObject* scale = bgObject.Get()) {
        scale->ScaleDown();
    }
}

void BackgroundHightlighter::OnPlayerEnter(Player&) {
    if (ScaleObject* scale = bgObject.Get()) {
        scale->ScaleUp();
    }
}

void BackgroundHightlighter::OnPlayerExit(Player&) {
    if (ScaleObject* scale = bgObject.Get()) {
        scale->ScaleDown();
    }
}
