/*
 * Poses a leaf by its local x, computed in one place for both the immediate and the tweened move.
 */
#include "stations/DoorSliding.h"

#include "platform/tween/TransformShortcuts.h"

void DoorSliding::PlaceLeaf(engine::Transform& leaf, float opening) {
    leaf.SetLocalPosition(Slid(leaf, opening));
}

engine::Tween DoorSliding::MoveLeaf(engine::Transform& leaf, float opening, float time) {
    return engine::DOLocalMove(leaf, Slid(leaf, opening), time);
}

// Only x moves: the leaf keeps its height and depth.
engine::Vector3 DoorSliding::Slid(const engine::Transform& leaf, float opening) const {
    engine::Vector3 position = leaf.LocalPosition();
    // Set outright rather than added to the current x, so repeated calls do not drift: with
    // distance 1, opening 1 gives -1 and opening -1 gives 1.
    position.x = -distance * opening;
    return position;
}
