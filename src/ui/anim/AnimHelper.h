#pragma once

namespace engine {
class GameObject;
}

namespace NimloExtension::UI::Animation {

// Fades a panel and its direct children together: each one's text, outline, shadow and image
// from `originalAlpha` to `targetAlpha`, linear, in game time. Children whose name contains
// "non_fade" keep their alpha. The tweens carry the instance id of the object FadeAll (or
// Fade) was given, so the next FadeAll of the panel replaces all of them.
class AnimHelper {
public:
    static constexpr const char* KEEP_ALPHA_MARK = "non_fade";

    // Kills the fades of `object` still running first.
    static void FadeAll(engine::GameObject& object, float originalAlpha, float targetAlpha,
                        float time);
    static void Fade(engine::GameObject& object, float originalAlpha, float targetAlpha,
                     float time);

private:
    static void FadeTagged(engine::GameObject& object, engine::GameObject& owner,
                           float originalAlpha, float targetAlpha, float time);
    template <class Faded>
    static void FadeEach(engine::GameObject& object, engine::GameObject& owner, float originalAlpha,
                         float targetAlpha, float time);
};

}  // namespace NimloExtension::UI::Animation
