/*
 * Shows a combo count on a badge and hides it again through a single coroutine, Pop, whose handle
 * `popping` also tells whether a badge is on show. ShowCombo fills in the badge and replaces any
 * running Pop.
 */
#include "ui/anim/ComboEffect.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"

// A combo shown in the frame the badge was made in is not hidden again.
void ComboEffect::Start() {
    if (!popping) {
        GetGameObject().SetActive(false);
    }
}

int ComboEffect::TierOf(int comboCount) {
    int tier = 0;
    for (const int start : TIER_STARTS) {
        // Adds one for each start reached: 120 passes 50 and 100, so it is tier 2.
        tier += comboCount >= start ? 1 : 0;
    }
    return tier;
}

void ComboEffect::ShowCombo(int comboCount) {
    GetGameObject().SetActive(true);
    const auto tier = static_cast<std::size_t>(TierOf(comboCount));
    // A tier past the end of the list keeps the sprite already set; the colours below work the
    // same way.
    if (badgeImage && tier < sprites.size()) {
        badgeImage->SetSprite(sprites[tier]);
    }
    if (comboText) {
        if (tier < colors.size()) {
            comboText->SetColor(colors[tier]);
        }
        comboText->SetText("x" + std::to_string(comboCount));
    }
    if (popping) {
        StopCoroutine(popping);
    }
    popping = StartCoroutine(Pop());
}

engine::Routine ComboEffect::Pop() {
    engine::Transform& transform = GetTransform();
    // Stopping the old coroutine does not end its scale tween, which would otherwise compete with
    // the new one.
    engine::Tweens::Kill(engine::TweenId(InstanceId()));
    transform.SetLocalScale(engine::Vector3::One());
    engine::DOScale(transform, scale, timeScale).SetUpdate(true).SetId(InstanceId());
    co_await engine::WaitForSeconds(timeScale);
    engine::DOScale(transform, 1.0f, timeScale).SetUpdate(true).SetId(InstanceId());
    co_await engine::WaitForSeconds(timeScale);
    co_await engine::WaitForSeconds(timeShow);
    // Cleared before hiding, so the next ShowCombo does not stop a routine that is already over.
    popping = {};
    GetGameObject().SetActive(false);
}
