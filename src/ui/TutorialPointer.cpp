#include "ui/TutorialPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/ServiceLocator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Screen.h"
#include "platform/tween/WidgetShortcuts.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/PlayGUI.h"

void TutorialPointer::LateUpdate() {
    Place();
}

void TutorialPointer::OnSpawn() {
    UIPositionControl::OnSpawn();
    StartBounce();
}

void TutorialPointer::Recyle() {
    bounce.Kill();
    if (arrow) {
        arrow->SetAnchoredPosition(arrowRest);
    }
    UIPositionControl::Recyle();
}

void TutorialPointer::Place() {
    ResetPos();
    auto* screen = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    engine::Camera* camera = screen ? screen->MartCamera() : nullptr;
    if (!rect || !target || !camera) {
        return;
    }
    const engine::Vector3 seen = camera->WorldToScreenPoint(target->Position());
    const engine::Vector2 size(static_cast<float>(engine::Screen::Width()),
                               static_cast<float>(engine::Screen::Height()));
    const engine::Vector2 centre = size * 0.5f;
    const bool inside = seen.z > 0.0f && seen.x >= edgeMargin && seen.x <= size.x - edgeMargin &&
                        seen.y >= edgeMargin && seen.y <= size.y - edgeMargin;
    atEdge = !inside;
    if (inside) {
        Turn(0.0f);
        return;
    }
    // Behind the camera the projection comes out mirrored through the centre.
    const engine::Vector2 offset(seen.x - centre.x, seen.y - centre.y);
    PlaceAtEdge(centre, seen.z > 0.0f ? offset : offset * -1.0f);
}

// The pivot goes where the line from the centre meets the inset border; the arrow, drawn
// above the pivot pointing down at it, is turned so that it points along the line.
void TutorialPointer::PlaceAtEdge(engine::Vector2 centre, engine::Vector2 towards) {
    if (towards.SqrMagnitude() < 1e-6f) {
        towards = engine::Vector2(0.0f, -1.0f);
    }
    const float halfWidth = std::max(centre.x - edgeMargin, 0.0f);
    const float halfHeight = std::max(centre.y - edgeMargin, 0.0f);
    const float reachX = std::fabs(towards.x) > 1e-6f ? halfWidth / std::fabs(towards.x) : 1e30f;
    const float reachY = std::fabs(towards.y) > 1e-6f ? halfHeight / std::fabs(towards.y) : 1e30f;
    engine::RectTransformUtility::SetPivotScreenPoint(*rect,
                                                      centre + towards * std::min(reachX, reachY));
    Turn(std::atan2(towards.y, towards.x) * 180.0f / std::numbers::pi_v<float> + 90.0f);
}

void TutorialPointer::Turn(float degrees) {
    heading = degrees;
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// The arrow rises and falls over its rest position, on unscaled time so that it bounces on
// a paused game too.
void TutorialPointer::StartBounce() {
    if (!arrow) {
        return;
    }
    if (!restTaken) {
        arrowRest = arrow->AnchoredPosition();
        restTaken = true;
    }
    bounce.Kill();
    arrow->SetAnchoredPosition(arrowRest);
    bounce =
        engine::DOAnchorPos(*arrow, arrowRest + engine::Vector2(0.0f, bounceHeight), bounceTime)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
}
