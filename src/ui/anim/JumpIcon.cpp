/*
 * Plays a jump followed by a fade on a pooled icon, then returns it to the pool. OnSpawn resets
 * what the last use left behind and builds the sequence, whose completion calls Recyle. The jump
 * tweens a plain 0 to 1 progress that PlaceOnArc turns into a position, while the fade works on
 * the alpha of the object's graphics.
 */
#include "ui/anim/JumpIcon.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace NimloExtension::UI {

void JumpIcon::OnSpawn() {
    RecylableObject::OnSpawn();
    pop.Kill();
    // The last use of this icon may have ended fully faded out.
    SetAlpha(1.0f);
    // Made once per icon and kept between spawns, so later pops carry on the random sequence
    // instead of repeating the first landing point.
    if (!scatter) {
        scatter = std::make_unique<engine::RandomGenerator>(InstanceId());
    }
    auto jump =
        engine::Tweens::To<float>([] { return 0.0f; },
                                  [this](float progress) { PlaceOnArc(progress); }, 1.0f, timeJump)
            .SetEase(engine::Ease::Linear)
            .OnStart([this] {
                jumpStart = Position();
                jumpEnd = jumpStart + engine::Vector2(scatter->Range(-range, range),
                                                      scatter->Range(-range, range));
            });
    auto fade = engine::Tweens::To<float>([this] { return Alpha(); },
                                          [this](float alpha) { SetAlpha(alpha); }, 0.0f, timeFade)
                    .SetEase(engine::Ease::Linear);
    pop = engine::Tweens::Sequence().Append(jump.SetTarget(this)).Append(fade.SetTarget(this));
    pop.SetUpdate(true).SetId(InstanceId()).SetTarget(this).OnComplete([this] { Recyle(); });
}

void JumpIcon::Recyle() {
    // Recycling in mid-pop must end the sequence, or its completion would recycle the icon a
    // second time.
    pop.Kill();
    RecylableObject::Recyle();
}

// Straight from the start to the end, lifted by one arch of `forceJump` at the middle.
void JumpIcon::PlaceOnArc(float progress) {
    const engine::Vector2 straight = jumpStart + (jumpEnd - jumpStart) * progress;
    // 4p(1 - p) is 0 at both ends and 1 halfway: with a force of 25 the lift is 18.75 at a quarter
    // of the way and 25 at the middle.
    const float lift = forceJump * 4.0f * progress * (1.0f - progress);
    SetPosition(straight + engine::Vector2(0.0f, lift));
}

engine::Vector2 JumpIcon::Position() const {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        return rect->AnchoredPosition();
    }
    const engine::Vector3 local = GetTransform().LocalPosition();
    return engine::Vector2(local.x, local.y);
}

void JumpIcon::SetPosition(engine::Vector2 position) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(position);
        return;
    }
    const engine::Vector3 local = GetTransform().LocalPosition();
    // Keeps the local z, since the arc is worked out in x and y alone.
    GetTransform().SetLocalPosition(engine::Vector3(position.x, position.y, local.z));
}

void JumpIcon::SetAlpha(float alpha) {
    // Runs every frame of the fade: walks the components rather than collecting a list.
    for (const auto& component : GetGameObject().Components()) {
        // Reaches every graphic on this object, but none on its children.
        if (auto* graphic = dynamic_cast<engine::Graphic*>(component.get())) {
            graphic->SetAlpha(alpha);
        }
    }
}

float JumpIcon::Alpha() const {
    auto* graphic = GetComponent<engine::Graphic>();
    return graphic ? graphic->GetAlpha() : 1.0f;
}

}  // namespace NimloExtension::UI
