/*
 * Checks what a render scene gathers from models, without a window or a renderer. A test places
 * models in the world, fills the scene through Collect, which walks the world, or AddModel, which
 * takes one model, and then reads the instance lists. Opaque and see-through instances are kept in
 * separate lists by shape, and shadows in a list of their own. Places and sizes are read from the
 * matrices: column 3 is the centre, and the length of columns 0 to 2 is the size along each axis.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderScene.h"

using namespace engine;

namespace {

constexpr float EPSILON = 1e-4f;

class RenderSceneTest : public ::testing::Test {
protected:
    World world;
    RenderScene scene;

    PrimitiveModel* MakeModel(Vector3 position, std::vector<PrimitivePart> parts,
                              Transform* parent = nullptr) {
        GameObject* object = world.CreateGameObject("Model", parent);
        object->GetTransform().SetPosition(position);
        auto* model = object->AddComponent<PrimitiveModel>();
        model->SetParts(std::move(parts));
        return model;
    }

    static PrimitivePart Part(PrimitiveShape shape, Vector3 position, Vector3 size,
                              Color color = Color::White()) {
        PrimitivePart part;
        part.shape = shape;
        part.position = position;
        part.size = size;
        part.color = color;
        return part;
    }

    std::size_t Drawn(PrimitiveShape shape) const {
        return scene.Opaque(shape).size() + scene.SeeThrough(shape).size();
    }
};

// Ends of a stretched capsule stay round: a cylinder between two spheres as wide as it is thin.
TEST_F(RenderSceneTest, ACapsuleIsACylinderBetweenTwoRoundEnds) {
    PrimitiveModel* model =
        MakeModel({1, 0, 0}, {Part(PrimitiveShape::Capsule, {0, 1, 0}, {0.4f, 2.0f, 0.4f})});
    scene.AddModel(*model);
    ASSERT_EQ(scene.Opaque(PrimitiveShape::Cylinder).size(), 1u);
    ASSERT_EQ(scene.Opaque(PrimitiveShape::Sphere).size(), 2u);
    const Matrix4& body = scene.Opaque(PrimitiveShape::Cylinder)[0].model;
    // Each round end takes half the width off the height, so the cylinder is 2.0 - 0.4 = 1.6 high.
    EXPECT_NEAR(body.Column(1).y, 1.6f, EPSILON);
    EXPECT_NEAR(body.Column(0).x, 0.4f, EPSILON);
    float lowest = 10;
    float highest = -10;
    for (const MeshInstance& end : scene.Opaque(PrimitiveShape::Sphere)) {
        EXPECT_NEAR(end.model.Column(1).y, 0.4f, EPSILON) << "round, not stretched";
        EXPECT_NEAR(end.model.Column(3).x, 1.0f, EPSILON);
        // 0.2 is the radius of an end. With centres at y = 0.2 and 1.8 the capsule spans 0 to 2,
        // its full stated height.
        lowest = std::min(lowest, end.model.Column(3).y - 0.2f);
        highest = std::max(highest, end.model.Column(3).y + 0.2f);
    }
    EXPECT_NEAR(lowest, 0.0f, EPSILON);
    EXPECT_NEAR(highest, 2.0f, EPSILON);
}

TEST_F(RenderSceneTest, PartsFollowTheirObjectsPlaceTurnAndScale) {
    PrimitiveModel* parent = MakeModel({0, 0, 5}, {});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    PrimitiveModel* child = MakeModel({0, 0, 0}, {Part(PrimitiveShape::Box, {0, 0, 1}, {1, 1, 1})},
                                      &parent->GetTransform());
    // Set after parenting, this replaces the position given by MakeModel and is measured in the
    // parent's turned and doubled space.
    child->GetTransform().SetLocalPosition({0, 1, 0});
    scene.Collect(world);
    ASSERT_EQ(scene.Opaque(PrimitiveShape::Box).size(), 1u);
    const Matrix4& box = scene.Opaque(PrimitiveShape::Box)[0].model;
    // Forward of a quarter turn about y is +x; everything doubles.
    const Vector3 centre = box.Column(3);
    // The part's offset (0, 0, 1) turns and doubles to (2, 0, 0), the child's (0, 1, 0) doubles to
    // (0, 2, 0), and the parent adds z = 5, which makes (2, 2, 5).
    EXPECT_NEAR(centre.x, 2.0f, EPSILON);
    EXPECT_NEAR(centre.y, 2.0f, EPSILON);
    EXPECT_NEAR(centre.z, 5.0f, EPSILON);
    EXPECT_NEAR(box.Column(0).Magnitude(), 2.0f, EPSILON);
}

// Of the four models only the first yields a box: the second is disabled, the third sits on an
// inactive object, and the fourth's box is fully transparent. That model's half-transparent cone
// is still drawn, from the see-through list.
TEST_F(RenderSceneTest, OnlyEnabledModelsOnActiveObjectsAndVisibleColoursAreDrawn) {
    MakeModel({0, 0, 0}, {Part(PrimitiveShape::Box, {}, {1, 1, 1})});
    MakeModel({0, 0, 0}, {Part(PrimitiveShape::Box, {}, {1, 1, 1})})->SetEnabled(false);
    MakeModel({0, 0, 0}, {Part(PrimitiveShape::Box, {}, {1, 1, 1})})
        ->GetGameObject()
        .SetActive(false);
    MakeModel({0, 0, 0}, {Part(PrimitiveShape::Box, {}, {1, 1, 1}, Color::Clear()),
                          Part(PrimitiveShape::Cone, {}, {1, 1, 1}, Color(1, 0, 0, 0.5f))});
    scene.Collect(world);
    EXPECT_EQ(scene.Opaque(PrimitiveShape::Box).size(), 1u);
    EXPECT_TRUE(scene.Opaque(PrimitiveShape::Cone).empty());
    EXPECT_EQ(scene.SeeThrough(PrimitiveShape::Cone).size(), 1u);
}

// Blending needs the farther surface drawn first. The depths are placed out of order, so neither
// the order of creation nor its reverse would pass.
TEST_F(RenderSceneTest, SeeThroughPartsAreOrderedFarToNear) {
    const Color glass{0.5f, 0.8f, 1.0f, 0.5f};
    for (float z : {2.0f, 9.0f, 5.0f}) {
        MakeModel({0, 0, z}, {Part(PrimitiveShape::Sphere, {}, {1, 1, 1}, glass)});
    }
    scene.Collect(world);
    // Seen from z = -1 the spheres are 3, 10 and 6 away, so they must come out as z = 9, 5, 2.
    scene.SortSeeThrough({0, 0, -1});
    const auto& spheres = scene.SeeThrough(PrimitiveShape::Sphere);
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_FLOAT_EQ(spheres[0].model.Column(3).z, 9.0f);
    EXPECT_FLOAT_EQ(spheres[2].model.Column(3).z, 2.0f);
}

TEST_F(RenderSceneTest, AShadowLiesUnderTheModelOnTheFloorItStandsOn) {
    struct Case {
        const char* what;
        Vector3 objectPosition;
        float partBottom;  // of the part, above the object
        float shadowHeight;
    };
    // The blob lies at the lower of the object's own height and the part's bottom: 0 against 0.3
    // gives 0, and 1 against 0.5 gives 0.5.
    const Case cases[] = {
        {"a character whose body starts above its feet", {2, 0, 3}, 0.3f, 0.0f},
        {"goods on a shelf", {2, 1.2f, 3}, 0.0f, 1.2f},
        {"a part reaching below its object", {2, 1, 3}, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // Models of earlier cases stay in the world, so each case empties the scene and adds just
        // its own model; Collect would bring back the old blobs.
        scene.Clear();
        PrimitiveModel* model =
            MakeModel(c.objectPosition,
                      {Part(PrimitiveShape::Box, {0, c.partBottom + 0.5f, 0}, {1, 1, 0.5f})});
        scene.AddModel(*model);
        ASSERT_EQ(scene.Shadows().size(), 1u) << c.what;
        const Matrix4& blob = scene.Shadows()[0].model;
        EXPECT_NEAR(blob.Column(3).x, 2.0f, EPSILON) << c.what;
        EXPECT_NEAR(blob.Column(3).z, 3.0f, EPSILON) << c.what;
        EXPECT_NEAR(blob.Column(3).y, c.shadowHeight + RenderScene::SHADOW_LIFT, EPSILON) << c.what;
        // The blob takes the part's footprint, 1 by 0.5 here, widened by the same factor both
        // ways.
        EXPECT_NEAR(blob.Column(0).x, 1.0f * RenderScene::SHADOW_SPREAD, EPSILON) << c.what;
        EXPECT_NEAR(blob.Column(2).z, 0.5f * RenderScene::SHADOW_SPREAD, EPSILON) << c.what;
    }
}

TEST_F(RenderSceneTest, AModelThatCastsNoShadowGetsNoBlob) {
    PrimitiveModel* model = MakeModel({0, 0, 0}, {Part(PrimitiveShape::Box, {}, {1, 1, 1})});
    model->SetCastShadow(false);
    scene.Collect(world);
    EXPECT_TRUE(scene.Shadows().empty());
    // The box alone; a blob would make it 2.
    EXPECT_EQ(scene.InstanceCount(), 1u);
}

// Goods across the mart are a few pixels wide and take the coarse meshes; the same goods up
// close, and boxes of any size, keep the full ones.
TEST_F(RenderSceneTest, RoundPartsTakeTheDetailTheirSizeOnScreenNeeds) {
    const Vector3 eye{0, 0, -1};
    // The view matrix stands on the right so that it applies to a point before the projection
    // does. The aspect 0.5625 is 540 / 960, in keeping with the height of 960 passed below.
    const CameraView view{CameraView::Perspective(60.0f, 0.5625f, 0.3f, 100.0f) *
                              CameraView::View(eye, Quaternion::Identity()),
                          eye};
    // Set before Collect, because parts are sorted into the lists of their level as they are
    // gathered.
    scene.SetDetailView(DetailView(view, 960));
    const Vector3 good{0.2f, 0.2f, 0.2f};
    // This model is 41 from the eye and the next one 2, so with 60 degrees from top to bottom a
    // good of 0.2 covers about 4 pixels here and about 83 there.
    MakeModel({0, 0, 40},
              {Part(PrimitiveShape::Sphere, {}, good), Part(PrimitiveShape::Cylinder, {}, good),
               Part(PrimitiveShape::Box, {}, good)});
    MakeModel({0, 0, 1}, {Part(PrimitiveShape::Sphere, {}, good)});
    scene.Collect(world);
    const int coarsest = PrimitiveMesh::DETAIL_COUNT - 1;
    EXPECT_EQ(scene.Opaque(PrimitiveShape::Sphere, coarsest).size(), 1u);
    EXPECT_EQ(scene.Opaque(PrimitiveShape::Cylinder, coarsest).size(), 1u);
    EXPECT_EQ(scene.Opaque(PrimitiveShape::Sphere, 0).size(), 1u) << "the one up close";
    EXPECT_EQ(scene.Opaque(PrimitiveShape::Box, 0).size(), 1u);
    EXPECT_EQ(scene.InstanceCount(), 4u + 2u) << "and a shadow for each model";
}

}  // namespace
