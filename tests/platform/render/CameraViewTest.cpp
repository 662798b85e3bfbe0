/*
 * Checks that the matrix used for drawing agrees with the camera's own idea of where things are.
 * Each test builds a CameraView, either from a given camera or from whichever is the main one, and
 * projects known world points through it. The results are compared with WorldToScreenPoint, with
 * the clip planes or with the centre of the screen. Everything uses the aspect of Screen, because
 * DrawnAt scales by the same width and height.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/CameraView.h"

using namespace engine;

namespace {

// Where GL puts a world point, in Screen pixels from the lower-left corner.
Vector3 DrawnAt(const CameraView& view, Vector3 world) {
    // Normalized coordinates run from -1 to 1, so x = -1 lands on pixel 0, 0 on half the width and
    // 1 on the full width. Depth is passed on unscaled.
    const Vector3 ndc = view.viewProjection.MultiplyPoint(world);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), ndc.z};
}

class CameraViewTest : public ::testing::Test {
protected:
    World world;
    // Initialized from world, so it must stay declared after it.
    GameObject* object = world.CreateGameObject("Main Camera");
    Camera* camera = nullptr;

    void SetUp() override {
        // OfMainCamera is given no camera, so the tag is what marks this one as the main camera.
        object->SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        object->GetTransform().SetPosition({3, 9, -7});
        object->GetTransform().SetEulerAngles({50, 20, 0});
        camera = object->AddComponent<Camera>();
    }

    float Aspect() const {
        return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    }
};

// The UI places markers and the joystick with WorldToScreenPoint; the picture must agree.
TEST_F(CameraViewTest, DrawsPointsWhereTheCameraSaysTheyAre) {
    for (bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        camera->SetFieldOfView(40.0f);
        camera->SetOrthographicSize(6.0f);
        const CameraView view = CameraView::OfMainCamera(Aspect());
        for (Vector3 point : {Vector3(0, 0, 0), Vector3(2, 1, 3), Vector3(-4, 0.5f, 6)}) {
            const Vector3 expected = camera->WorldToScreenPoint(point);
            const Vector3 drawn = DrawnAt(view, point);
            EXPECT_NEAR(drawn.x, expected.x, 0.01f) << "orthographic " << orthographic;
            EXPECT_NEAR(drawn.y, expected.y, 0.01f) << "orthographic " << orthographic;
            // All three points lie between the clip planes, so their depth must fall strictly
            // inside GL's range.
            EXPECT_GT(drawn.z, -1.0f);
            EXPECT_LT(drawn.z, 1.0f);
        }
    }
}

TEST_F(CameraViewTest, DepthGrowsAwayFromTheCameraBetweenTheClipPlanes) {
    const CameraView view = CameraView::Of(*camera, Aspect());
    const Transform& transform = object->GetTransform();
    const auto depthAt = [&](float distance) {
        return view.viewProjection
            .MultiplyPoint(transform.Position() + transform.Forward() * distance)
            .z;
    };
    // GL's depth range is -1 at the near plane and 1 at the far plane. The far check is looser, as
    // float error grows with distance.
    EXPECT_NEAR(depthAt(camera->NearClip()), -1.0f, 1e-4f);
    EXPECT_NEAR(depthAt(camera->FarClip()), 1.0f, 1e-3f);
    EXPECT_LT(depthAt(5.0f), depthAt(6.0f));
}

TEST_F(CameraViewTest, WithoutAMainCameraTheOriginIsInTheMiddleSeenFromBehind) {
    // Deactivating the only camera leaves no main camera to find, which brings in the default
    // view.
    object->SetActive(false);
    const CameraView view = CameraView::OfMainCamera(Aspect());
    EXPECT_EQ(view.eye, CameraView::DEFAULT_POSITION);
    EXPECT_LT(view.eye.z, 0.0f);
    EXPECT_GT(view.eye.y, 0.0f);
    const Vector3 origin = DrawnAt(view, Vector3::Zero());
    EXPECT_NEAR(origin.x, Screen::Width() / 2.0f, 0.01f);
    EXPECT_NEAR(origin.y, Screen::Height() / 2.0f, 0.01f);
}

}  // namespace
