/*
 * Stands a good at its starting pose with unit scale, then starts the base class's scale-in so its
 * model grows into view.
 */
#include "goods/Product.h"

void Product::Init(engine::Vector3 startPosition, engine::Vector3 startRotation) {
    Place(startPosition, startRotation);
    ScaleUp();
}

void Product::Place(engine::Vector3 startPosition, engine::Vector3 startRotation) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(startPosition);
    transform.SetLocalEulerAngles(startRotation);
    transform.SetLocalScale(engine::Vector3::One());
}
