#pragma once

#include <algorithm>
#include <concepts>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/core/World.h"
#include "platform/tween/ShakeTweener.h"
#include "platform/tween/TargetTween.h"
#include "platform/tween/Tween.h"

namespace engine {

// Tweens of UI widgets, for any component that has the property: targeted at that component,
// so killing by its Transform leaves them running.

template <class T>
concept AnchoredWidget = std::derived_from<T, Component> && requires(T& w, Vector2 v) {
    { w.AnchoredPosition() } -> std::convertible_to<Vector2>;
    w.SetAnchoredPosition(v);
};

template <class T>
concept AlphaWidget = std::derived_from<T, Component> && requires(T& w, float a) {
    { w.GetAlpha() } -> std::convertible_to<float>;
    w.SetAlpha(a);
};

template <class T>
concept ColorWidget = std::derived_from<T, Component> && requires(T& w, Color c) {
    { w.GetColor() } -> std::convertible_to<Color>;
    w.SetColor(c);
};

template <class T>
concept FillWidget = std::derived_from<T, Component> && requires(T& w, float f) {
    { w.FillAmount() } -> std::convertible_to<float>;
    w.SetFillAmount(f);
};

template <AnchoredWidget T>
Tween DOAnchorPos(T& target, Vector2 end, float duration) {
    return TargetTween<Vector2>(
        target, [](const T& w) { return Vector2(w.AnchoredPosition()); },
        [](T& w, Vector2 position) { w.SetAnchoredPosition(position); }, end, duration);
}

// Shakes the anchored position in the widget's plane and returns it exactly to where it
// started; the same segments as DOShakePosition (see ShakeTweener), strength in the widget's
// units. A duration of 0 or less makes no tween (an empty handle).
template <AnchoredWidget T>
Tween DOShakeAnchorPos(T& target, float duration, float strength = 100.0f, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true) {
    if (duration <= 0) {
        Debug::LogWarning("DOShakeAnchorPos on '" + target.GetGameObject().Path() + "': duration " +
                          std::to_string(duration) + " is not positive, so there is no shake");
        return Tween();
    }
    const Ref<T> object(&target);
    TweenManager& manager = TweenManager::Of(target.GetWorld());
    auto core = manager.template Create<ShakeTweener>(
        std::function<Vector3()>([object] {
            const Vector2 position = LiveTarget(object).AnchoredPosition();
            return Vector3(position.x, position.y, 0.0f);
        }),
        std::function<void(Vector3)>([object](Vector3 position) {
            LiveTarget(object).SetAnchoredPosition(Vector2(position.x, position.y));
        }),
        duration, ShakeSettings{strength, vibrato, randomness, fadeOut, true},
        manager.GetWorld().Random());
    return Tween(core).SetTarget(&target);
}

// Alpha only; a widget with a colour keeps its other channels as they are at each update.
template <class T>
requires AlphaWidget<T> || ColorWidget<T> Tween DOFade(T& target, float endAlpha, float duration) {
    if constexpr (AlphaWidget<T>) {
        return TargetTween<float>(
            target, [](const T& w) { return float(w.GetAlpha()); },
            [](T& w, float alpha) { w.SetAlpha(alpha); }, endAlpha, duration);
    } else {
        return TargetTween<float>(
            target, [](const T& w) { return Color(w.GetColor()).a; },
            [](T& w, float alpha) {
                Color color = w.GetColor();
                color.a = alpha;
                w.SetColor(color);
            },
            endAlpha, duration);
    }
}

// The end is clamped to [0, 1].
template <FillWidget T>
Tween DOFillAmount(T& target, float end, float duration) {
    return TargetTween<float>(
        target, [](const T& w) { return float(w.FillAmount()); },
        [](T& w, float amount) { w.SetFillAmount(amount); }, std::clamp(end, 0.0f, 1.0f), duration);
}

}  // namespace engine
