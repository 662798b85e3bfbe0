/*
 * Starts alpha tweens on the texts, shadows and images of a panel and its direct children. FadeAll
 * and Fade both go through FadeTagged, which skips marked objects, and FadeEach, which does one
 * component type at a time. Every tween is tagged with the owner's id, not that of the child it
 * fades, so one Kill reaches the whole group.
 */
#include "ui/anim/AnimHelper.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WidgetShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace NimloExtension::UI::Animation {

void AnimHelper::FadeAll(engine::GameObject& object, float originalAlpha, float targetAlpha,
                         float time) {
    engine::Tweens::Kill(engine::TweenId(object.InstanceId()));
    FadeTagged(object, object, originalAlpha, targetAlpha, time);
    for (engine::Transform* child : object.GetTransform().Children()) {
        FadeTagged(child->GetGameObject(), object, originalAlpha, targetAlpha, time);
    }
}

// Kills nothing first, unlike FadeAll, so fades already running on the object go on beside the new
// ones.
void AnimHelper::Fade(engine::GameObject& object, float originalAlpha, float targetAlpha,
                      float time) {
    FadeTagged(object, object, originalAlpha, targetAlpha, time);
}

void AnimHelper::FadeTagged(engine::GameObject& object, engine::GameObject& owner,
                            float originalAlpha, float targetAlpha, float time) {
    // A mark on the panel itself spares only its own components; its children are still faded.
    if (object.Name().find(KEEP_ALPHA_MARK) != std::string::npos) {
        return;
    }
    FadeEach<engine::Text>(object, owner, originalAlpha, targetAlpha, time);
    // An Outline is a Shadow too: each effect component is faded once, whichever it is.
    FadeEach<engine::Shadow>(object, owner, originalAlpha, targetAlpha, time);
    FadeEach<engine::Image>(object, owner, originalAlpha, targetAlpha, time);
}

template <class Faded>
void AnimHelper::FadeEach(engine::GameObject& object, engine::GameObject& owner,
                          float originalAlpha, float targetAlpha, float time) {
    for (Faded* faded : object.GetComponents<Faded>()) {
        // The alpha jumps to the start value at once, even if an earlier fade stopped halfway.
        faded->SetAlpha(originalAlpha);
        engine::DOFade(*faded, targetAlpha, time)
            .SetEase(engine::Ease::Linear)
            .SetId(owner.InstanceId());
    }
}

}  // namespace NimloExtension::UI::Animation
