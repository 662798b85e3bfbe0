/*
 * Pins the camera's mapping between world and screen space and the choice of main camera. The
 * fixture builds a world with one tagged camera for each test; the tests adjust it and compare
 * points, rays or the lookup with values worked out by hand. Expected pixels come from the current
 * screen size, so they hold at other resolutions.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// A camera at (0, 0, -10) looking along +Z on the default 540 x 960 portrait screen.
class CameraTest : public ::testing::Test {
protected:
    // Initialisers run in declaration order: world must come before object, and object before
    // camera.
    World world;
    GameObject* object = MakeCamera("Main Camera", true);
    Camera* camera = object->GetComponent<Camera>();

    GameObject* MakeCamera(const std::string& name, bool mainTag) {
        GameObject* made = world.CreateGameObject(name);
        if (mainTag) {
            made->SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        }
        made->GetTransform().SetPosition({0, 0, -10});
        made->AddComponent<Camera>();
        return made;
    }

    static float Width() { return static_cast<float>(Screen::Width()); }
    static float Height() { return static_cast<float>(Screen::Height()); }
};

// With a 90° lens the view spans ±depth vertically and ±depth × aspect across.
TEST_F(CameraTest, PerspectiveMapsTheViewEdgesToTheScreenEdges) {
    camera->SetFieldOfView(90.0f);
    const float aspect = Width() / Height();
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {Width() / 2, Height() / 2, 10}},
        {{0, 10, 0}, {Width() / 2, Height(), 10}},
        {{-20 * aspect, -20, 10}, {0, 0, 20}},
    };
    // In the last case the depth is 10 - (-10) = 20, so the half height is 20 and the half width
    // 20 * aspect: the point lands on the corner (0, 0).
    for (const Case& c : cases) {
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(screen.z, c.screen.z, 1e-4f);
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vector3::Distance(back, c.world), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, OrthographicIgnoresDepthAndTheRotationIsApplied) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    object->GetTransform().SetEulerAngles({0, 90, 0});  // now looking along +X
    // The x offset of 30 is now depth, and y = 5 equals the orthographic size, which is half the
    // view height, hence the top edge.
    const Vector3 screen = camera->WorldToScreenPoint({30, 5, -10});
    EXPECT_NEAR(screen.x, Width() / 2, 1e-2f);
    EXPECT_NEAR(screen.y, Height(), 1e-2f);
    EXPECT_NEAR(screen.z, 30.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndLeavesTheCamera) {
    camera->SetFieldOfView(90.0f);
    const Ray centre = camera->ScreenPointToRay({Width() / 2, Height() / 2});
    EXPECT_EQ(centre.origin, Vector3(0, 0, -10 + camera->NearClip()));
    EXPECT_EQ(centre.direction, Vector3::Forward());
    const Ray top = camera->ScreenPointToRay({Width() / 2, Height()});
    // Half of 90° is 45°, so the top edge rises one unit per unit of depth.
    EXPECT_EQ(top.direction, Vector3(0, 1, 1).Normalized());

    camera->SetOrthographic(true);
    EXPECT_EQ(camera->ScreenPointToRay({0, 0}).direction, Vector3::Forward());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    MakeCamera("Preview", false);  // enabled but untagged: never the main camera
    GameObject* second = MakeCamera("Second Main", true);
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second->GetComponent<Camera>());
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    {
        // The inner scope destroys other before the last check, which must find the first world's
        // camera again.
        World other;  // another world's cameras are not this one's main camera
        EXPECT_EQ(Camera::Main(), nullptr);
    }
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), camera);
}

}  // namespace
