/*
 * Flies pooled icons from a point into the bar's icon and reports when they have landed.
 * PlayGetPointEffect starts a coroutine that spawns the items; FlyIcon sends each through two
 * chained tweens, a hop to a random spot nearby and then a flight to the icon. A shared counter
 * ties them together: FlyIcon raises it, the end of each flight lowers it, and the coroutine waits
 * for zero before it calls finish.
 */
#include "ui/GetPointBar.h"

#include "foundation/PoolObjects.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/tween/TransformShortcuts.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace NimloExtension::UI {

namespace {

constexpr float MIN_JUMP_TIME = 0.4f;
constexpr float MIN_MOVE_TIME = 0.5f;
constexpr float BOUNCE_SCALE = 1.3f;

// Screen widgets are placed by their rectangle, so their position is their pivot's screen
// point (the "world" space of the screen); anything else by its transform.
engine::Vector3 PositionOf(const engine::Transform& transform) {
    if (auto* rect = transform.GetGameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vector2 point = engine::RectTransformUtility::PivotScreenPoint(*rect);
        // A screen point has only x and y, so z is taken from the transform.
        return {point.x, point.y, transform.Position().z};
    }
    return transform.Position();
}

void Place(engine::Transform& transform, engine::Vector3 position) {
    if (auto* rect = transform.GetGameObject().GetComponent<engine::RectTransform>()) {
        engine::RectTransformUtility::SetPivotScreenPoint(*rect, {position.x, position.y});
        return;
    }
    transform.SetPosition(position);
}

// A 0-to-1 progress on unscaled time that places the item along `at(progress)`.
engine::Tween Travel(engine::Transform& item, float duration,
                     std::function<engine::Vector3(float)> at) {
    const engine::Ref<engine::Transform> moved(&item);
    // Held by shared pointer because the getter and the setter both use it long after this
    // function has returned.
    auto progress = std::make_shared<float>(0.0f);
    return engine::Tweens::To<float>([progress] { return *progress; },
                                     [moved, progress, at = std::move(at)](float value) {
                                         *progress = value;
                                         // The item may be destroyed during the flight; the
                                         // progress is still stored and only the placing is
                                         // skipped.
                                         if (moved) {
                                             Place(*moved, at(value));
                                         }
                                     },
                                     1.0f, duration)
        .SetUpdate(true)
        .SetTarget(&item);
}

}  // namespace

void GetPointBar::PlayGetPointEffect(engine::Vector3 pos, int quantities,
                                     std::function<void()> stepFinish,
                                     std::function<void()> finish) {
    StartCoroutine(GetPointEffect(pos, quantities, std::move(stepFinish), std::move(finish)));
}

engine::Routine GetPointBar::GetPointEffect(engine::Vector3 pos, int quantities,
                                            std::function<void()> stepFinish,
                                            std::function<void()> finish) {
    // The tween callbacks hold their own share of the counter, so it stays valid for them even if
    // the coroutine ends first.
    auto numWait = std::make_shared<int>(0);
    auto* pool = Common::PoolObjects::Ins();
    // For a count of 0 or less this test is skipped and the loop spawns nothing, so there is no
    // warning. When something needed is missing, finish is still called.
    if (quantities > 0 && (!pool || !iconPrefab || !icon)) {
        engine::Debug::LogWarning("GetPointBar on '" + GetGameObject().Path() +
                                  "' needs an object pool, an iconPrefab and an icon to fly "
                                  "icons; none are shown");
    } else {
        for (int i = 0; i < quantities; ++i) {
            Common::RecylableObject* item =
                pool->SpawnObject(iconPrefab.Get(), static_cast<engine::Transform*>(nullptr));
            // An item the pool did not deliver is never counted, so it cannot hold back finish.
            if (item) {
                FlyIcon(*item, pos, i, stepFinish, numWait);
            }
        }
    }
    const engine::WaitUntil landed([numWait] { return *numWait <= 0; });
    co_await landed;
    if (finish) {
        finish();
    }
}

void GetPointBar::FlyIcon(Common::RecylableObject& item, engine::Vector3 pos, int index,
                          std::function<void()> stepFinish, std::shared_ptr<int> numWait) {
    engine::Transform& moved = item.GetTransform();
    item.GetGameObject().SetActive(true);
    moved.SetParent(&GetTransform(), true);
    // Scale and position are set after the parent, so they hold under the bar whatever the pooled
    // item had before.
    moved.SetLocalScale(engine::Vector3::One());
    Place(moved, pos);

    // The hop ends somewhere in a square around the start: with jumpRange 100 and a start at (300,
    // 200), x falls in 200 to 400 and y in 100 to 300.
    const engine::Vector3 end(pos.x + engine::Random::Range(-jumpRange, jumpRange),
                              pos.y + engine::Random::Range(-jumpRange, jumpRange), pos.z);
    // Each raise needs exactly one lowering, on the abandoned path or on arrival. A path that
    // missed it would leave the coroutine waiting for good.
    ++*numWait;
    // `a` is a time budget that grows by 0.1 s per icon and spreads out the arrivals; `r` splits
    // it between hop and flight. Index 5 with r = 0.5 gives a = 1.5, so the hop lasts 0.4 to 0.75
    // s and the flight 0.5 to 0.75 s.
    const float a = 1.0f + 0.1f * static_cast<float>(index);
    const float r = engine::Random::Range(0.4f, 0.6f);
    const float timeMove = a - a * r;
    const float jumpTime = engine::Random::Range(MIN_JUMP_TIME, a * r);
    const float power = jumpPower;
    const engine::Ref<Common::RecylableObject> flying(&item);
    const engine::Ref<GetPointBar> bar(this);

    // A straight line plus a parabola that is zero at both ends and highest halfway. With
    // jumpPower 50 the lift is 37.5 at t = 0.25 and 50 at t = 0.5.
    Travel(moved, jumpTime, [pos, end, power](float t) {
        engine::Vector3 at = engine::Vector3::LerpUnclamped(pos, end, t);
        at.y += power * 4.0f * t * (1.0f - t);
        return at;
    }).OnComplete([=] {
        if (!flying || !bar || !bar->icon) {
            --*numWait;
            return;
        }
        const float moveTime = engine::Random::Range(MIN_MOVE_TIME, timeMove);
        // The icon's position is read anew at each step, so a bar that moves is still hit; if the
        // icon disappears, the item stays at the end of its hop.
        const engine::Ref<engine::Transform> target(bar->icon.Get());
        Travel(flying->GetTransform(), moveTime, [end, target](float t) {
            return engine::Vector3::LerpUnclamped(end, target ? PositionOf(*target) : end, t);
        }).OnComplete([=] {
            if (stepFinish) {
                stepFinish();
            }
            if (auto* pool = Common::PoolObjects::Ins(); pool && flying) {
                pool->DestroyObject(flying.Get());
            }
            if (bar) {
                bar->BounceIcon();
            }
            // Lowered last, so the final stepFinish has run before the coroutine can call finish.
            --*numWait;
        });
    });
}

void GetPointBar::BounceIcon() {
    if (!icon) {
        return;
    }
    // The old sequence must stop before the scale is reset, or it would go on writing its own
    // scale over the new bounce.
    iconSeq.Kill();
    icon->SetLocalScale(engine::Vector3::One());
    iconSeq = engine::Tweens::Sequence();
    iconSeq.Insert(0.0f, engine::DOScale(*icon, BOUNCE_SCALE, 0.1f))
        .Insert(0.1f, engine::DOScale(*icon, 1.0f, 0.2f))
        .SetUpdate(true);
}

}  // namespace NimloExtension::UI
