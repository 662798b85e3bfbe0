#pragma once

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Reflection.h"
#include "platform/core/Vector3.h"
#include "platform/render/PrimitiveShape.h"

namespace engine {

// One coloured shape of a model, placed relative to the model's object.
struct PrimitivePart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 position = Vector3::Zero();
    Quaternion rotation = Quaternion::Identity();  // written as Euler degrees in content
    Vector3 size = Vector3::One();                 // world units along the part's own axes
    Color color = Color::White();

    template <class R>
    static void Reflect(R& r) {
        r.Field("shape", &PrimitivePart::shape);
        r.Field("position", &PrimitivePart::position);
        r.Field("rotation", &PrimitivePart::rotation);
        r.Field("size", &PrimitivePart::size);
        r.Field("color", &PrimitivePart::color);
    }
};

}  // namespace engine
