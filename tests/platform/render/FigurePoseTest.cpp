/*
 * Reads back how an animator's integers move a figure's arm. Each test sets an integer on the
 * animator, or none, and ArmCentre then gathers the model into a scene at a chosen time and
 * returns where the box would be drawn. No frame is stepped and no window is opened, so only the
 * integers and the time differ between samples.
 */
#include <gtest/gtest.h>

#include "foundation/ReflectedField.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/render/FigurePose.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderScene.h"

using namespace engine;

namespace {

// A figure of one box arm hanging from a shoulder at y = 1.1, posed through its animator.
class FigurePoseTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject* figure = world.CreateGameObject("Figure");
        animator = figure->AddComponent<Animator>();
        auto* model = figure->AddComponent<PrimitiveModel>();
        PrimitivePart arm;
        arm.shape = PrimitiveShape::Box;
        arm.position = Vector3(0.4f, 0.8f, 0.0f);
        arm.size = Vector3(0.2f, 0.6f, 0.2f);
        model->SetParts({arm});
        // The field is reached by its name as a string, so renaming it breaks this setup; index 0
        // is the single part set above.
        SetReflectedField(*figure->AddComponent<FigurePose>(), "armParts", std::vector<int>{0});
        this->figure = figure;
    }

    Vector3 ArmCentre(float time) {
        RenderScene scene;
        scene.AddModel(*figure->GetComponent<PrimitiveModel>(), time);
        // A fresh scene per call makes the arm entry 0, and column 3 of its matrix is its centre.
        return scene.Opaque(PrimitiveShape::Box).at(0).model.Column(3);
    }

    World world;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
};

TEST_F(FigurePoseTest, IdleFigureKeepsItsRestPose) {
    EXPECT_EQ(ArmCentre(0.3f), Vector3(0.4f, 0.8f, 0.0f));
}

TEST_F(FigurePoseTest, CarryingHoldsTheArmsForward) {
    animator->SetInteger("CarryState", 1);
    const Vector3 centre = ArmCentre(0.3f);
    EXPECT_GT(centre.z, 0.25f) << "in front of the body";
    EXPECT_GT(centre.y, 1.0f) << "raised towards shoulder height";
}

TEST_F(FigurePoseTest, WalkingBobsTheBodyAndSwingsTheArms) {
    animator->SetInteger("StateType", 1);
    float lowest = 10.0f;
    float highest = -10.0f;
    float forward = 0.0f;
    for (float t = 0.0f; t < 0.5f; t += 0.02f) {
        const Vector3 centre = ArmCentre(t);
        lowest = std::min(lowest, centre.y);
        highest = std::max(highest, centre.y);
        forward = std::max(forward, std::abs(centre.z));
    }
    EXPECT_GT(highest - lowest, 0.03f);
    EXPECT_GT(forward, 0.05f);
}

TEST_F(FigurePoseTest, SittingLowersTheFigure) {
    animator->SetInteger("StateType", 2);
    // The arm rests at y = 0.8, so sitting must lower it by more than 0.3.
    EXPECT_LT(ArmCentre(0.0f).y, 0.5f);
}

}  // namespace
