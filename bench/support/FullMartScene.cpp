/*
 * Builds a fixed scene out of primitive shapes: a camera looking down on a floor, eight shelves, a
 * flat disc, a figure and as many goods as asked for. The constructor does all the work, handing
 * lists of parts to Add, which makes one object with one model from each list. The figure and the
 * goods cast shadows and the rest does not, so the goods count sets the load of both passes.
 */
#include "support/FullMartScene.h"

#include <string>

#include "platform/camera/Camera.h"
#include "platform/render/PrimitiveModel.h"

using namespace engine;

namespace bench {

namespace {

// The colour has to be one that Color::Parse can read, as its result is dereferenced at once.
PrimitivePart Part(PrimitiveShape shape, Vector3 position, Vector3 size, const char* colour) {
    PrimitivePart part;
    part.shape = shape;
    part.position = position;
    part.size = size;
    part.color = *Color::Parse(colour);
    return part;
}

}  // namespace

FullMartScene::FullMartScene(int goods) {
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    eye->GetTransform().SetPosition({0, 14, -11});
    eye->GetTransform().LookAt({0, 0, 2});
    eye->AddComponent<Camera>()->SetFieldOfView(50.0f);

    Add({0, 0, 2}, {Part(PrimitiveShape::Box, {0, -0.05f, 0}, {16, 0.1f, 20}, "#E6E1D5")}, false);
    for (int shelf = 0; shelf < 8; ++shelf) {
        // Even numbers stand on the left and odd ones on the right, a pair to a row: shelf 5 is in
        // row 2, at x 5 and z 2.
        const float x = shelf % 2 == 0 ? -5.0f : 5.0f;
        const float z = -4.0f + 3.0f * static_cast<float>(shelf / 2);
        Add({x, 0, z}, {Part(PrimitiveShape::Box, {0, 0.5f, 0}, {3, 1, 1}, "#8D6E63")}, false);
    }
    Add({0, 0, 0}, {Part(PrimitiveShape::Cylinder, {0, 0.02f, 0}, {2, 0.04f, 2}, "#FFD54F80")},
        false);
    Add({0, 0, 1},
        {Part(PrimitiveShape::Capsule, {0, 0.75f, 0}, {0.7f, 1.1f, 0.5f}, "#2F6FD6"),
         Part(PrimitiveShape::Sphere, {0, 1.55f, 0}, {0.5f, 0.5f, 0.5f}, "#F2C9A0")},
        true);
    for (int i = 0; i < goods; ++i) {
        // A pile is a square of 5 by 5 goods, and eight piles make a row. Good 230 is slot 5 of
        // pile 9, so it lies at x -4.4 and z 8.05.
        const int pile = i / 25;
        const int slot = i % 25;
        const Vector3 at{
            -6.0f + 1.6f * static_cast<float>(pile % 8) + 0.25f * static_cast<float>(slot % 5),
            0.0f,
            6.0f + 1.8f * static_cast<float>(pile / 8) + 0.25f * static_cast<float>(slot / 5)};
        if (i % 2 == 0) {
            Add(at,
                {Part(PrimitiveShape::Cylinder, {0, 0.15f, 0}, {0.18f, 0.3f, 0.18f}, "#FAFAFA"),
                 Part(PrimitiveShape::Cylinder, {0, 0.33f, 0}, {0.09f, 0.06f, 0.09f}, "#1E88E5"),
                 Part(PrimitiveShape::Cylinder, {0, 0.15f, 0}, {0.185f, 0.08f, 0.185f}, "#90CAF9")},
                true);
        } else {
            Add(at,
                {Part(PrimitiveShape::Capsule, {0, 0.08f, 0}, {0.2f, 0.16f, 0.12f}, "#C68B4E"),
                 Part(PrimitiveShape::Box, {0, 0.12f, 0}, {0.16f, 0.04f, 0.1f}, "#E0B07A"),
                 Part(PrimitiveShape::Sphere, {0, 0.16f, 0}, {0.05f, 0.05f, 0.05f}, "#FFF3E0")},
                true);
        }
    }
}

void FullMartScene::Add(Vector3 position, std::vector<PrimitivePart> parts, bool castShadow) {
    GameObject* object = world.CreateGameObject("Thing");
    object->GetTransform().SetPosition(position);
    auto* model = object->AddComponent<PrimitiveModel>();
    model->SetParts(std::move(parts));
    model->SetCastShadow(castShadow);
}

}  // namespace bench
