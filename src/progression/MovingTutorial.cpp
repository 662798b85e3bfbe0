#include "progression/MovingTutorial.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformShortcuts.h"
#include "player/ControlPositionJoyStick.h"

void MovingTutorial::Start() {
    DoAnim();
    ControlPositionJoyStick::OnChangeMoveInput.AddListener(
        this, [this](engine::Vector2 input) { OnChangeMovementInput(input); });
}

void MovingTutorial::OnDestroy() {
    ControlPositionJoyStick::OnChangeMoveInput.RemoveListener(this);
    loop.Kill();
}

void MovingTutorial::DoAnim() {
    std::vector<engine::Vector3> points;
    for (const auto& point : paths) {
        if (point) {
            points.push_back(point->LocalPosition());
        }
    }
    if (!hand || points.empty()) {
        engine::Debug::LogError("MovingTutorial on '" + GetGameObject().Path() +
                                "' needs a 'hand' and at least one point in 'paths'");
        return;
    }
    hand->SetLocalPosition(points.front());
    loop.Kill();
    loop = engine::DOLocalPath(*hand, std::move(points), time)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart);
}

void MovingTutorial::OnChangeMovementInput(engine::Vector2 input) {
    if (std::fabs(input.x) <= MOVE_THRESHOLD && std::fabs(input.y) <= MOVE_THRESHOLD) {
        return;
    }
    loop.Kill();
    GetGameObject().SetActive(false);
}
