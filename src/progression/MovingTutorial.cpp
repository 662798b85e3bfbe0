/*
 * Runs the looping hand hint and ends it at the first real stick movement. Start launches the loop
 * and then listens to the joystick's shared event. DoAnim reads the path once into a list of
 * points, and each tween step turns the progress into a place along that list, so path points
 * moved later do not change a running loop.
 */
#include "progression/MovingTutorial.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "player/ControlPositionJoyStick.h"

void MovingTutorial::Start() {
    DoAnim();
    ControlPositionJoyStick::OnChangeMoveInput.AddListener(
        this, [this](engine::Vector2 input) { OnChangeMovementInput(input); });
}

void MovingTutorial::OnDestroy() {
    // The event is static and outlives this object, so the listener has to be taken off here.
    ControlPositionJoyStick::OnChangeMoveInput.RemoveListener(this);
    loop.Kill();
}

void MovingTutorial::DoAnim() {
    std::vector<engine::Vector3> points = PathPoints();
    // Without a hand or points no loop starts, but Start still adds the listener, so a movement
    // hides the object all the same.
    if (!hand || points.empty()) {
        engine::Debug::LogError("MovingTutorial on '" + GetGameObject().Path() +
                                "' needs a 'hand' and at least one point in 'paths'");
        return;
    }
    PlaceHand(points.front());
    loop.Kill();
    // The tween's getter and setter share this value; it lives on the heap because both outlast
    // this call.
    auto progress = std::make_shared<float>(0.0f);
    loop = engine::Tweens::To<float>([progress] { return *progress; },
                                     [this, progress, points = std::move(points)](float value) {
                                         *progress = value;
                                         PlaceHandAlong(points, value);
                                     },
                                     1.0f, time)
               .SetTarget(engine::Ref<engine::Object>(hand.Get()))
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart);
}

std::vector<engine::Vector3> MovingTutorial::PathPoints() const {
    std::vector<engine::Vector3> points;
    for (const auto& point : paths) {
        // Empty entries are skipped, and the path runs straight between the neighbours that
        // remain.
        if (!point) {
            continue;
        }
        const auto* rect = point->GetGameObject().GetComponent<engine::RectTransform>();
        const engine::Vector2 anchored = rect ? rect->AnchoredPosition() : engine::Vector2();
        points.push_back(rect ? engine::Vector3(anchored.x, anchored.y, 0.0f)
                              : point->LocalPosition());
    }
    return points;
}

void MovingTutorial::PlaceHand(engine::Vector3 point) {
    if (auto* rect = hand->GetGameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(engine::Vector2(point.x, point.y));
    } else {
        hand->SetLocalPosition(point);
    }
}

void MovingTutorial::PlaceHandAlong(const std::vector<engine::Vector3>& points, float progress) {
    // The hand can disappear while the loop is still running.
    if (!hand) {
        return;
    }
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += (points[i] - points[i - 1]).Magnitude();
    }
    // Progress is turned into a distance, so long segments take proportionally longer. With points
    // at 0, 30 and 100 on one axis, progress 0.5 leaves 50 to travel; the first segment uses up
    // 30, and the hand stands 20/70 of the way along the second.
    float left = std::clamp(progress, 0.0f, 1.0f) * length;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float segment = (points[i] - points[i - 1]).Magnitude();
        // Two equal points make a segment of zero length, which is passed over to avoid dividing
        // by zero.
        if (left <= segment && segment > 0.0f) {
            PlaceHand(engine::Vector3::LerpUnclamped(points[i - 1], points[i], left / segment));
            return;
        }
        left -= segment;
    }
    // Reached with a single point, or when rounding leaves a tiny remainder after the last
    // segment.
    PlaceHand(points.back());
}

void MovingTutorial::OnChangeMovementInput(engine::Vector2 input) {
    // Both axes must be at rest to be ignored: (0.005, -0.01) is, while (0, 0.02) ends the hint.
    if (std::fabs(input.x) <= MOVE_THRESHOLD && std::fabs(input.y) <= MOVE_THRESHOLD) {
        return;
    }
    loop.Kill();
    GetGameObject().SetActive(false);
}
