#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

// A pair of door leaves over a trigger volume: open while anything stands in the volume (the
// player, customers, staff, thieves: every collider counts, whatever its tag), closed once the
// last has left. The engine reports a leave also for a collider switched off inside, so the
// count stays balanced; one driven below zero by stray leaves counts on from there.
class Door : public engine::Behaviour {
public:
    // Both leaves start in their closed pose.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Stops the leaves' running tweens and moves them to the open or the closed pose in
    // timeDo seconds.
    void Open();
    void Close();

    int NumInside() const { return numInside; }
    // The pose last asked for: open from an Open until the next Close.
    bool IsOpen() const { return isOpen; }
    engine::Transform* LeftDoor() const { return leftDoor.Get(); }
    engine::Transform* RightDoor() const { return rightDoor.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("leftDoor", &Door::leftDoor);
        r.Field("rightDoor", &Door::rightDoor);
        r.Field("timeDo", &Door::timeDo).AtLeast(0.0f);
    }

protected:
    // How a leaf is posed: `opening` 1 for the open pose (the left leaf, -1 for the right),
    // 0 for closed. Set at once, or tweened over `time` seconds.
    virtual void PlaceLeaf(engine::Transform& leaf, float opening) = 0;
    virtual engine::Tween MoveLeaf(engine::Transform& leaf, float opening, float time) = 0;

private:
    void MoveLeaves(float opening);

    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    float timeDo = 0.5f;  // seconds per opening or closing
    engine::Tween leftDoorTween;
    engine::Tween rightDoorTween;
    int numInside = 0;
    bool isOpen = false;
};
