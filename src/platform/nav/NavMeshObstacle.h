#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace engine {

// A box that agents must walk around. A carving obstacle cuts its footprint (grown by the
// agent radius) out of the navigation mesh while it is active and enabled: a station revealed
// by a purchase starts blocking then, a wall removed by one opens the way. Changes take effect
// at the next navigation step. Moving, turning or scaling the object re-carves once a corner
// of its box has shifted by more than NavMeshBuildSettings::obstacleMoveThreshold; only the
// turn about the vertical axis counts. One that does not carve leaves the mesh alone.
class NavMeshObstacle : public Behaviour {
public:
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { center = value; }
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { size = value; }
    bool Carve() const { return carve; }
    // Takes effect on the next navigation update.
    void SetCarve(bool value) { carve = value; }

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("center", &NavMeshObstacle::center);
        r.Field("size", &NavMeshObstacle::size);
        r.Field("carve", &NavMeshObstacle::carve);
    }

private:
    Vector3 center = Vector3::Zero();  // local space
    Vector3 size = Vector3::One();     // local space, before the object's scale
    bool carve = true;
};

}  // namespace engine
