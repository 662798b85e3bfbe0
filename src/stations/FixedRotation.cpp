/*
 * Sets the world rotation anew in every LateUpdate, overwriting whatever the parent's turning did
 * to it.
 */
#include "stations/FixedRotation.h"

void FixedRotation::LateUpdate() {
    GetTransform().SetEulerAngles(worldRotation);
}
