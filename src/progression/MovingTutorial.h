#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

// The joystick hint: a hand glides along a path over and over until the player first moves
// the stick. Nothing is stored, so it shows again on the next load of the map. A hand on the
// screen (a RectTransform) moves by its anchored position through the anchored positions of
// the path's points; a hand in the world by its local position.
class MovingTutorial : public engine::Behaviour {
public:
    // Stick values at or under this, per axis, are a resting thumb, not a movement.
    static constexpr float MOVE_THRESHOLD = 0.01f;

    void Start() override;
    void OnDestroy() override;

    // Puts the hand at the path's first point and loops it along the path, `time` seconds a
    // pass.
    void DoAnim();
    void OnChangeMovementInput(engine::Vector2 input);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("time", &MovingTutorial::time);
        r.Field("hand", &MovingTutorial::hand);
        r.Field("paths", &MovingTutorial::paths);
    }

private:
    std::vector<engine::Vector3> PathPoints() const;
    void PlaceHand(engine::Vector3 point);
    // Straight segments at an even pace: `progress` 0 is the first point, 1 the last.
    void PlaceHandAlong(const std::vector<engine::Vector3>& points, float progress);

    float time = 0.0f;
    engine::Ref<engine::Transform> hand;
    std::vector<engine::Ref<engine::Transform>> paths;  // their local positions, in order
    engine::Tween loop;
};
