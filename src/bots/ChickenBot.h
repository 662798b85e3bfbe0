#pragma once

#include "bots/NavMeshAgentController.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// The visible animal of a chicken on a production pile: it strolls to a new random point every
// few seconds and is called back whenever it strays too far from the pile.
class ChickenBot : public NavMeshAgentController {
public:
    void Update() override;

    void MoveToRandomPosition();
    engine::Vector3 GetReachablePosition(engine::Vector3 position) const;

    void SetCenterPosition(engine::Transform* center) { centerPosition = center; }

    template <class R>
    static void Reflect(R& r) {
        NavMeshAgentController::Reflect(r);
        r.Field("walkRadius", &ChickenBot::walkRadius);
        r.Field("maxDistance", &ChickenBot::maxDistance);
        r.Field("centerPosition", &ChickenBot::centerPosition);
    }

private:
    static constexpr float STROLL_INTERVAL = 3.0f;  // game seconds

    float walkRadius = 0.0f;
    float maxDistance = 0.0f;
    engine::Ref<engine::Transform> centerPosition;
    float tempTime = 0.0f;  // game seconds since the last new stroll target
};
