/*
 * Pointer events just set or clear `held`; LateUpdate turns it into a scale every frame, so a
 * press or release halfway through simply changes the target.
 */
#include "ui/anim/ButtonScale.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "services/AudioManager.h"

void ButtonScale::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (!Interactable()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->PlayButtonClickSFX();
    }
    held = true;
}

void ButtonScale::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    held = false;
}

void ButtonScale::OnDisable() {
    Button::OnDisable();
    // Without this, a button disabled while pressed could come back still shrunk.
    held = false;
}

void ButtonScale::LateUpdate() {
    const float target = held ? zoomInScale : 1.0f;
    const float scale = GetTransform().LocalScale().x;
    // With the defaults a press goes 1, 0.95, 0.925 and so on towards 0.9; the clamp prevents
    // overshoot.
    const float next = scale + (target - scale) * std::clamp(zoomSpeed, 0.0f, 1.0f);
    GetTransform().SetLocalScale(engine::Vector3(next, next, next));
}
