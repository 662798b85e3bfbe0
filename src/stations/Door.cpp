/*
 * Counts the colliders in the trigger volume and moves the leaves when the first enters or the
 * last leaves; how a leaf is posed is left to the subclass.
 */
#include "stations/Door.h"

void Door::Start() {
    for (engine::Transform* leaf : {leftDoor.Get(), rightDoor.Get()}) {
        if (leaf) {
            PlaceLeaf(*leaf, 0.0f);
        }
    }
}

void Door::OnTriggerEnter(engine::Collider&) {
    if (numInside <= 0) {
        Open();
    }
    // Raised after the test, so the first collider still sees 0 and opens the doors, while a
    // second sees 1 and does not restart the tweens.
    ++numInside;
}

void Door::OnTriggerExit(engine::Collider&) {
    --numInside;
    if (numInside <= 0) {
        Close();
    }
}

void Door::Open() {
    isOpen = true;
    MoveLeaves(1.0f);
}

void Door::Close() {
    isOpen = false;
    MoveLeaves(0.0f);
}

// The left leaf opens one way, the right one the other.
void Door::MoveLeaves(float opening) {
    // An old tween left running would fight the new one over the same leaf when the doors reverse
    // halfway.
    leftDoorTween.Kill();
    rightDoorTween.Kill();
    if (engine::Transform* leaf = leftDoor.Get()) {
        leftDoorTween = MoveLeaf(*leaf, opening, timeDo);
    }
    if (engine::Transform* leaf = rightDoor.Get()) {
        rightDoorTween = MoveLeaf(*leaf, -opening, timeDo);
    }
}
