#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PoolObjects.h"
#include "platform/camera/Camera.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/render/ImGuiFrame.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/PlayScreenFixture.h"
#include "ui/RequirementDisplay.h"

using namespace engine;
using NimloExtension::Common::RecylableObject;
using play_test::PlayScreenWorld;

namespace {

// Every vertex drawn for the world's canvases, in drawing order.
std::vector<ImDrawVert> DrawnVertices(ImGuiFrame& frame, World& world) {
    frame.ClearDrawList();
    UiRenderer::Draw(world, frame.DrawList(),
                     {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    return {frame.DrawList().VtxBuffer.begin(), frame.DrawList().VtxBuffer.end()};
}

bool SameVertex(const ImDrawVert& a, const ImDrawVert& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.col == b.col;
}

RequirementDisplay* SpawnTag(PlayScreenWorld& game, Transform& point) {
    GameObject* root = Resources::LoadTemplate("prefabs/ui/PriceTag");
    EXPECT_NE(root, nullptr);
    return game.screen->SpawnControlPositionUI<RequirementDisplay>(
        root->GetComponent<RecylableObject>(), &point);
}

// The world point that the mart camera shows at the screen point, as deep as `near`.
Vector3 SeenAt(const Camera& camera, Vector2 screenPoint, Vector3 near) {
    const float depth = camera.WorldToScreenPoint(near).z;
    return camera.ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, depth));
}

// World followers (here a price tag right under the coin bar) draw before the whole HUD, the
// joystick under a finger included, so the HUD covers them; and the coin bar is opaque, so
// nothing shows through it.
TEST(HudLayering, WorldFollowersDrawUnderTheHudAndTheCoinBarHidesThem) {
    PlayScreenWorld game;
    game.Load();
    const Camera& camera = *game.Find<Camera>("Mart Camera");
    Transform& point = game.world.FindByPath("Shelf Point")->GetTransform();
    const Vector2 coinBar =
        RectTransformUtility::PivotScreenPoint(*game.Find<RectTransform>("PlayGUI/CoinBar"));
    point.SetPosition(SeenAt(camera, coinBar, point.Position()));
    ASSERT_NE(SpawnTag(game, point), nullptr);
    PointerRouter::Of(game.world).PointerDown(0, Vector2(270.0f, 300.0f));
    game.Frames(2);

    ImGuiFrame frame(
        ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    const std::vector<ImDrawVert> everything = DrawnVertices(frame, game.world);
    game.screen->WorldFollowerParent()->GetGameObject().SetActive(false);
    const std::vector<ImDrawVert> hud = DrawnVertices(frame, game.world);
    ASSERT_GT(everything.size(), hud.size()) << "the tag draws something";
    const std::size_t followers = everything.size() - hud.size();
    for (std::size_t i = 0; i < hud.size(); ++i) {
        ASSERT_TRUE(SameVertex(everything[followers + i], hud[i]))
            << "HUD vertex " << i << " is drawn before a world follower";
    }
    EXPECT_EQ(game.Find<Image>("PlayGUI/CoinBar")->GetColor().a, 1.0f);
}

// A price tag whose point nears an edge is pushed back in whole and says so; in the middle it
// stands over its point.
TEST(HudLayering, APriceTagNearAnEdgeIsKeptWholeInsideTheScreen) {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    struct Case {
        const char* name;
        Vector2 point;
        bool clamped;
    };
    for (const Case& c :
         {Case{"left", {3.0f, height / 2.0f}, true},
          Case{"right", {width - 3.0f, height / 2.0f}, true},
          Case{"top", {width / 2.0f, height - 3.0f}, true},
          Case{"bottom", {width / 2.0f, 3.0f}, true}, Case{"corner", {width - 3.0f, 3.0f}, true},
          Case{"middle", {width / 2.0f, height / 2.0f}, false}}) {
        SCOPED_TRACE(c.name);
        PlayScreenWorld game;
        game.Load();
        const Camera& camera = *game.Find<Camera>("Mart Camera");
        Transform& point = game.world.FindByPath("Shelf Point")->GetTransform();
        point.SetPosition(SeenAt(camera, c.point, point.Position()));
        RequirementDisplay* tag = SpawnTag(game, point);
        ASSERT_NE(tag, nullptr);
        game.Frames(1);

        EXPECT_EQ(tag->Clamped(), c.clamped);
        const RectTransform::Rect rect = RectTransformUtility::WorldRect(*tag->Rect());
        EXPECT_GE(rect.x, -0.01f);
        EXPECT_GE(rect.y, -0.01f);
        EXPECT_LE(rect.x + rect.width, width + 0.01f);
        EXPECT_LE(rect.y + rect.height, height + 0.01f);
        const Vector2 pivot = RectTransformUtility::PivotScreenPoint(*tag->Rect());
        EXPECT_EQ((pivot - c.point).Magnitude() < 0.5f, !c.clamped)
            << "stands over its point unless clamped";
    }
}

}  // namespace
