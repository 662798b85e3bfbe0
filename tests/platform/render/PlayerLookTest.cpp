#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bots/CharacterAnimationKey.h"
#include "bots/CustomerBot.h"
#include "goods/Product.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderScene.h"
#include "player/Player.h"
#include "player/ShippedPlayerFixture.h"
#include "ui/RequirementDisplay.h"

using namespace engine;

namespace {

// The player's body capsule reaches this far in front of its centre.
constexpr float BODY_FRONT = 0.25f;

// The shipped player, seen the way the renderer gathers a frame.
class PlayerLookTest : public player_test::ShippedPlayerFixture {
protected:
    // Every instance the frame draws, of every shape.
    static std::vector<MeshInstance> Drawn(const RenderScene& scene) {
        std::vector<MeshInstance> all;
        for (std::size_t shape = 0; shape < RenderScene::SHAPE_COUNT; ++shape) {
            for (const auto* group : {&scene.Opaque(static_cast<PrimitiveShape>(shape)),
                                      &scene.SeeThrough(static_cast<PrimitiveShape>(shape))}) {
                all.insert(all.end(), group->begin(), group->end());
            }
        }
        return all;
    }

    static float Distance(Color a, Color b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                         (a.b - b.b) * (a.b - b.b));
    }

    Transform& Body() const { return *player->GetTransform().Find("Body"); }
};

// The carried goods stand in their slots, one above the other in the player's arms, in front
// of its body whichever way it faces, and the frame draws each of them there.
TEST_F(PlayerLookTest, CarriedGoodsAreDrawnStackedInFrontOfThePlayer) {
    StackCollector* stack = player->Collector();
    stack->SetUpgradeLevel(0);  // as the carrying upgrader does when the map starts
    ProductData* bread = content.Asset("products/bread");
    ASSERT_NE(bread, nullptr);
    std::vector<Product*> carried;
    for (int i = 0; i < 3; ++i) {
        carried.push_back(bread->GenerateObject(nullptr));
        carried.back()->GetTransform().SetPosition({2.0f, 0.0f, -20.0f});
        stack->Collect(carried.back());
    }
    Step(50);  // a second: the jumps into the stack have landed
    ASSERT_EQ(stack->Count(), 3);
    const Animator* animator = Body().GetGameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger(CharacterAnimationKey::CarryState), 1) << "carrying pose";

    for (float heading : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE("body turned " + std::to_string(heading) + " degrees");
        Body().SetRotation(Quaternion::AngleAxis(heading, Vector3::Up()));
        RenderScene scene;
        scene.Collect(content.world);
        const std::vector<MeshInstance> drawn = Drawn(scene);
        const Vector3 centre = player->GetTransform().Position();
        const Vector3 forward = Body().Forward();
        float below = centre.y;
        for (std::size_t i = 0; i < carried.size(); ++i) {
            const Vector3 at = carried[i]->GetTransform().Position();
            const Vector3 ahead = at - centre;
            EXPECT_GT(Vector3::Dot(ahead, forward), BODY_FRONT + 0.1f) << "good " << i;
            EXPECT_GT(at.y, below + 0.2f) << "good " << i << " does not sit above the one below";
            below = at.y;
            const Color color =
                carried[i]->GetComponentInChildren<PrimitiveModel>()->Parts().front().color;
            int near = 0;
            for (const MeshInstance& instance : drawn) {
                if (Vector3::Distance(instance.model.Column(3), at) < 0.3f &&
                    Distance(instance.color, color) < 1e-3f) {
                    ++near;
                }
            }
            EXPECT_GT(near, 0) << "good " << i << " is not drawn where it stands";
        }
    }
}

// A ring lies on the floor around the player, wider than its body, all the way round.
TEST_F(PlayerLookTest, ARingOnTheFloorMarksThePlayer) {
    RenderScene scene;
    scene.Collect(content.world);
    const Vector3 centre = player->GetTransform().Position();
    std::vector<bool> quarters(4, false);
    for (const MeshInstance& instance : Drawn(scene)) {
        const Vector3 at = instance.model.Column(3) - centre;
        const float radius = std::hypot(at.x, at.z);
        if (at.y < 0.05f && radius > 0.45f && radius < 1.0f) {
            const float angle = std::atan2(at.z, at.x) + std::numbers::pi_v<float>;
            quarters[std::min(3, static_cast<int>(angle / (0.5f * std::numbers::pi_v<float>)))] =
                true;
        }
    }
    for (int quarter = 0; quarter < 4; ++quarter) {
        EXPECT_TRUE(quarters[quarter]) << "no ring in quarter " << quarter;
    }
}

// The player's clothes take a colour far from every colour a customer may wear.
TEST_F(PlayerLookTest, ThePlayerWearsAColourNoCustomerWears) {
    const Color clothing = Body().GetGameObject().GetComponent<PrimitiveModel>()->Parts()[0].color;
    for (const char* prefab : {"prefabs/characters/CustomerA", "prefabs/characters/CustomerB"}) {
        SCOPED_TRACE(prefab);
        GameObject* customer = Resources::LoadTemplate(prefab);
        ASSERT_NE(customer, nullptr);
        const ComponentType& type = ComponentType::Of<CustomerBot>();
        CustomerBot* bot = customer->GetComponent<CustomerBot>();
        ASSERT_NE(bot, nullptr);
        std::vector<Color> worn = *static_cast<const std::vector<Color>*>(
            type.FindField("skinMaterials")->address(type.Self(bot)));
        for (const PrimitivePart& part :
             customer->GetComponentInChildren<PrimitiveModel>(true)->Parts()) {
            worn.push_back(part.color);
        }
        for (const Color& color : worn) {
            EXPECT_GT(Distance(clothing, color), 0.3f)
                << "a customer wears " << color.r << ", " << color.g << ", " << color.b;
        }
    }
}

}  // namespace
