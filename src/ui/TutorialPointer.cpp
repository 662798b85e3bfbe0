/*
 * Places the hint's pointer each frame and keeps its arrow bouncing. LateUpdate runs Place, which
 * first lets the base class put the widget over its target and then corrects that for the screen's
 * border or for a target out of view. Aim turns a direction into one of the drawings, and
 * PlaceArrow combines the heading with the lift that the bounce tween changes, so either can
 * change without disturbing the other.
 */
#include "ui/TutorialPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/ServiceLocator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/PlayGUI.h"

namespace {

constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void TutorialPointer::LateUpdate() {
    Place();
}

// A pooled pointer may still hold the heading of its last use, so it is aimed down again before
// the bounce starts.
void TutorialPointer::OnSpawn() {
    UIPositionControl::OnSpawn();
    Aim(0.0f);
    StartBounce();
}

// The bounce loops without end, so it is killed before the widget goes back to the pool.
void TutorialPointer::Recyle() {
    bounce.Kill();
    lift = 0.0f;
    PlaceArrow();
    UIPositionControl::Recyle();
}

void TutorialPointer::Place() {
    ResetPos();
    auto* screen = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    engine::Camera* camera = screen ? screen->MartCamera() : nullptr;
    // Without a view or a target, the heading and `atEdge` keep their last values.
    if (!rect || !target || !camera) {
        return;
    }
    const engine::Vector3 seen = camera->WorldToScreenPoint(target->Position());
    const engine::Vector2 size(static_cast<float>(engine::Screen::Width()),
                               static_cast<float>(engine::Screen::Height()));
    const engine::Vector2 centre = size * 0.5f;
    const bool onScreen =
        seen.z > 0.0f && seen.x >= 0.0f && seen.x <= size.x && seen.y >= 0.0f && seen.y <= size.y;
    atEdge = !onScreen;
    // Both clamp bounds meet at the centre on a screen narrower than two margins: width 160 with
    // margin 90 gives 80 and 80, not 90 and 70, as std::clamp needs a low bound no greater than
    // the high one.
    if (onScreen) {
        // A target near an edge keeps its arrow pointing down at it from just inside the
        // border, so the arrow is seen whole without turning away from what it shows.
        const engine::Vector2 kept(std::clamp(seen.x, std::min(edgeMargin, centre.x),
                                              std::max(size.x - edgeMargin, centre.x)),
                                   std::clamp(seen.y, std::min(edgeMargin, centre.y),
                                              std::max(size.y - edgeMargin, centre.y)));
        if (kept.x != seen.x || kept.y != seen.y) {
            engine::RectTransformUtility::SetPivotScreenPoint(*rect, kept);
        }
        Aim(0.0f);
        return;
    }
    // Behind the camera the projection comes out mirrored through the centre.
    const engine::Vector2 offset(seen.x - centre.x, seen.y - centre.y);
    PlaceAtEdge(centre, seen.z > 0.0f ? offset : offset * -1.0f);
}

// The pivot goes where the line from the centre meets the border kept inside the edges.
void TutorialPointer::PlaceAtEdge(engine::Vector2 centre, engine::Vector2 towards) {
    // A point projected onto the centre gives no direction, so straight down is taken, which makes
    // the heading 0.
    if (towards.SqrMagnitude() < 1e-6f) {
        towards = engine::Vector2(0.0f, -1.0f);
    }
    const float halfWidth = std::max(centre.x - edgeMargin, 0.0f);
    const float halfHeight = std::max(centre.y - edgeMargin, 0.0f);
    // Each reach is the factor that brings `towards` to one pair of borders, and the smaller is
    // met first. With centre (500, 400), margin 90 and `towards` (1000, 0), reachX is 0.41 and
    // reachY is huge, so the pivot lands at (910, 400).
    const float reachX = std::fabs(towards.x) > 1e-6f ? halfWidth / std::fabs(towards.x) : 1e30f;
    const float reachY = std::fabs(towards.y) > 1e-6f ? halfHeight / std::fabs(towards.y) : 1e30f;
    engine::RectTransformUtility::SetPivotScreenPoint(*rect,
                                                      centre + towards * std::min(reachX, reachY));
    // atan2 counts from the right and the heading from straight down, hence the added 90: a target
    // to the right gives 0 + 90.
    Aim(std::atan2(towards.y, towards.x) * DEGREES + 90.0f);
}

void TutorialPointer::Aim(float degrees) {
    // The second remainder brings negative steps into range: -90 degrees is step -2, which becomes
    // 6, a heading of 270.
    const int step =
        (static_cast<int>(std::lround(degrees / HEADING_STEP)) % HEADINGS + HEADINGS) % HEADINGS;
    heading = static_cast<float>(step) * HEADING_STEP;
    auto* image = arrow ? arrow->GetGameObject().GetComponent<engine::Image>() : nullptr;
    if (image && step < static_cast<int>(arrowSprites.size()) && arrowSprites[step]) {
        image->SetSprite(arrowSprites[step]);
    }
    PlaceArrow();
}

void TutorialPointer::PlaceArrow() {
    if (!arrow) {
        return;
    }
    // Heading 0 gives (0, 1), so the arrow stands above the point; heading 90 gives (-1, 0), to
    // its left.
    const float turn = heading / DEGREES;
    const engine::Vector2 back(-std::sin(turn), std::cos(turn));
    arrow->SetAnchoredPosition(back * (arrowReach + lift * bounceHeight));
}

// On unscaled time, so that the arrow bounces on a paused game too.
void TutorialPointer::StartBounce() {
    bounce.Kill();
    lift = 0.0f;
    // The tween holds a Ref instead of `this`, so its callbacks can tell when the pointer is gone.
    const engine::Ref<TutorialPointer> self(this);
    bounce = engine::Tweens::To<float>([self] { return self ? self->lift : 0.0f; },
                                       [self](float value) {
                                           if (self) {
                                               self->lift = value;
                                               self->PlaceArrow();
                                           }
                                       },
                                       1.0f, bounceTime)
                 .SetTarget(engine::Ref<engine::Object>(this))
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetUpdate(true);
}
