/*
 * Poses a leaf by its world yaw: with angle 90, opening 1 gives 90 degrees, -1 gives -90 and 0
 * gives 0.
 */
#include "stations/DoorOpening.h"

#include "platform/tween/TransformShortcuts.h"

void DoorOpening::PlaceLeaf(engine::Transform& leaf, float opening) {
    leaf.SetEulerAngles(engine::Vector3(0.0f, angle * opening, 0.0f));
}

engine::Tween DoorOpening::MoveLeaf(engine::Transform& leaf, float opening, float time) {
    return engine::DORotate(leaf, engine::Vector3(0.0f, angle * opening, 0.0f), time);
}
