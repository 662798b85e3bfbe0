/*
 * Checks two scene widgets that steer their object's transform, on bare objects added to the mart
 * of the shared fixture. Each case sets the widget's reflected fields, places the sign or turns
 * the parent, steps the mart and then reads the transform, so the step has to come between the
 * change and the check.
 */
#include "bots/StaffFixture.h"

#include <gtest/gtest.h>

#include "flow/MartManager.h"
#include "foundation/ReflectedField.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "stations/BillBoardObject.h"
#include "stations/FixedRotation.h"

using namespace engine;

namespace {

using SceneWidgetsInTheMart = staff_test::StaffMart;

// A sign growing with the camera's squared distance keeps rootScale at 100 units; at half
// the distance it is a quarter of that.
TEST_F(SceneWidgetsInTheMart, ASignFacesTheMainCameraAndGrowsWithItsSquaredDistance) {
    const Transform& view = mart.The<MartManager>().MainCamera()->GetTransform();
    // (50 / 100) squared is 0.25, so the checked x and y go from 1 and 2 to 0.25 and 0.5.
    for (const auto& [distance, scale] : {std::pair{100.0f, 1.0f}, {50.0f, 0.25f}}) {
        GameObject* sign = mart.World().CreateGameObject("Sign");
        auto* billboard = sign->AddComponent<BillBoardObject>();
        SetReflectedField(*billboard, "billBoardSize", true);
        SetReflectedField(*billboard, "rootScale", Vector3(1, 2, 1));
        sign->GetTransform().SetPosition(view.Position() + view.Forward() * distance);
        mart.Step();
        EXPECT_NEAR(sign->GetTransform().LocalScale().x, scale, 1e-3f) << distance;
        EXPECT_NEAR(sign->GetTransform().LocalScale().y, 2 * scale, 1e-3f) << distance;
        // Facing means sharing the camera's rotation, not aiming at its position.
        EXPECT_LT(Quaternion::Angle(sign->GetTransform().Rotation(), view.Rotation()), 0.01f);
    }
}

TEST_F(SceneWidgetsInTheMart, AFixedRotationHoldsItsWorldOrientationWhileItsParentTurns) {
    GameObject* parent = mart.World().CreateGameObject("Turning Figure");
    GameObject* label = mart.World().CreateGameObject("Label");
    label->GetTransform().SetParent(&parent->GetTransform());
    auto* fixed = label->AddComponent<FixedRotation>();
    SetReflectedField(*fixed, "worldRotation", Vector3(30, 90, 0));
    for (const float yaw : {0.0f, 45.0f, 200.0f}) {
        // The roll of 10 tilts the parent too, so cancelling the yaw alone would not pass.
        parent->GetTransform().SetEulerAngles(Vector3(0, yaw, 10));
        mart.Step();
        EXPECT_LT(Quaternion::Angle(label->GetTransform().Rotation(), Quaternion::Euler(30, 90, 0)),
                  0.01f)
            << yaw;
    }
}

}  // namespace
