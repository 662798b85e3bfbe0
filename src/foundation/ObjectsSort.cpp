/*
 * Lays the children out one axis at a time under one shared sort mode. An axis flagged for sorting
 * ignores its force flag; one with neither flag is skipped.
 */
#include "foundation/ObjectsSort.h"

#include "foundation/TransformExtension.h"

namespace NimloExtension {

void ObjectsSort::Sort() {
    engine::Transform& target = GetTransform();
    if (sortByX) {
        TransformExtension::SortChildByX(target, sortMode, distanceBetweenX);
    } else if (forceSortX) {
        // Zero spacing puts the children at 0 in every sort mode; with the default flags this
        // happens on all three axes.
        TransformExtension::SortChildByX(target, sortMode, 0.0f);
    }
    if (sortByY) {
        TransformExtension::SortChildByY(target, sortMode, distanceBetweenY);
    } else if (forceSortY) {
        TransformExtension::SortChildByY(target, sortMode, 0.0f);
    }
    if (sortByZ) {
        TransformExtension::SortChildByZ(target, sortMode, distanceBetweenZ);
    } else if (forceSortZ) {
        TransformExtension::SortChildByZ(target, sortMode, 0.0f);
    }
}

}  // namespace NimloExtension
