/*
 * Checks where the tutorial pointer sits and which way it points as its target moves across, near
 * and beyond the screen's edge. `PointerWorld` loads the play screen and spawns the pointer on a
 * target; a test moves that target relative to the camera, runs a frame so the pointer can follow,
 * and compares its pivot with the projected target. Expected positions are worked out from the
 * camera and screen size, not from the pointer's own figures. The last test covers the arrow's
 * bounce and its return to rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/VectorSprite.h"
#include "ui/PlayScreenFixture.h"
#include "ui/TutorialPointer.h"

using namespace engine;
using play_test::FRAME;
using play_test::PlayScreenWorld;

namespace {

constexpr float MARGIN = TutorialPointer::DEFAULT_EDGE_MARGIN;

// The shipped pointer over the play screen fixture's "Shelf Point".
struct PointerWorld {
    // The game has to be loaded before the target can be found and the pointer spawned.
    // `EXPECT_NE` is used because gtest's fatal assertions cannot be used in a constructor; each
    // test asserts on `pointer` instead.
    PointerWorld() {
        game.Load();
        GameObject* prefab = Resources::LoadTemplate("prefabs/ui/TutorialPointer");
        EXPECT_NE(prefab, nullptr);
        spot = &game.world.FindByPath("Shelf Point")->GetTransform();
        pointer = game.screen->SpawnControlPositionUI<TutorialPointer>(
            prefab->GetComponent<TutorialPointer>(), spot);
    }
    // Projects the target through the mart camera. x and y are screen pixels and z is the depth,
    // which is negative for a target behind the camera.
    Vector3 Seen() const {
        return game.Find<Camera>("Mart Camera")->WorldToScreenPoint(spot->Position());
    }
    // The pivot is the tip, the point that touches the target or the border; the arrow graphic is
    // a child placed away from it.
    Vector2 Pivot() const { return RectTransformUtility::PivotScreenPoint(*pointer->Rect()); }
    // Found by path below the pointer's own object, so it is this pointer's arrow even if other
    // objects are called "Arrow".
    RectTransform& Arrow() const {
        return *game.world.FindByPath(pointer->GetGameObject().Path() + "/Arrow")
                    ->GetComponent<RectTransform>();
    }

    const VectorSprite* Drawn() const {
        return Arrow().GetGameObject().GetComponent<Image>()->Sprite();
    }

    PlayScreenWorld game;
    Transform* spot = nullptr;
    TutorialPointer* pointer = nullptr;
};

TEST(TutorialPointer, OverAVisibleTargetItPointsStraightDownAtIt) {
    PointerWorld world;
    ASSERT_NE(world.pointer, nullptr);
    world.game.Frames(1);
    const Vector3 seen = world.Seen();
    EXPECT_FALSE(world.pointer->AtEdge());
    EXPECT_FLOAT_EQ(world.pointer->Heading(), 0.0f);
    EXPECT_EQ(world.Drawn(),
              world.game.library.FindAsset<VectorSprite>("sprites/pointer_arrow_down"));
    EXPECT_LT((world.Pivot() - Vector2(seen.x, seen.y)).Magnitude(), 0.01f);
    // Screen y grows upwards, so a larger y puts the arrow over the target, here by more than 30
    // pixels.
    EXPECT_GT(RectTransformUtility::PivotScreenPoint(world.Arrow()).y, seen.y + 30.0f)
        << "above it";
}

// A target on the screen but close to its edge keeps the arrow pointing down at it, its pivot
// pulled in to the border kept `MARGIN` inside the screen.
TEST(TutorialPointer, ATargetNearTheEdgeKeepsTheArrowPointingDownFromInsideTheBorder) {
    PointerWorld world;
    ASSERT_NE(world.pointer, nullptr);
    const Transform& eye = world.game.Find<Camera>("Mart Camera")->GetTransform();
    const float width = static_cast<float>(Screen::Width());
    // Walk the spot to the right until it lies between the border and the screen's edge.
    Vector3 seen;
    // Moves in steps of 0.05 at a depth of 30 and stops halfway into the strip between border and
    // edge. The frame run at each step lets the pointer follow before the position is read.
    for (float right = 0.0f; right < 100.0f; right += 0.05f) {
        world.spot->SetPosition(eye.Position() + eye.Rotation() * Vector3(right, 0, 30));
        world.game.Frames(1);
        seen = world.Seen();
        if (seen.x > width - MARGIN / 2) {
            break;
        }
    }
    // Confirms that the walk ended inside the strip. Had it run out or stepped past the edge, the
    // checks below would be testing another case.
    ASSERT_GT(seen.x, width - MARGIN);
    ASSERT_LT(seen.x, width);
    EXPECT_FALSE(world.pointer->AtEdge());
    EXPECT_FLOAT_EQ(world.pointer->Heading(), 0.0f);
    // Only x is pulled in to the border; y still follows the target.
    EXPECT_NEAR(world.Pivot().x, width - MARGIN, 0.5f);
    EXPECT_NEAR(world.Pivot().y, seen.y, 0.5f);
}

// Off screen the pivot rests on the border kept `MARGIN` inside the screen, on the line from
// the screen's centre towards the target, and the arrow, inside the screen, points that way.
TEST(TutorialPointer, AnOffScreenTargetKeepsThePointerAtTheEdgePointingTheWay) {
    struct Case {
        const char* name;
        Vector3 offset;  // from the camera, along its right, up and forward
        const char* arrow;
    };
    for (const Case c :
         {Case{"far right", Vector3(400, 0, 30), "right"},
          Case{"far left", Vector3(-90, 5, 20), "left"}, Case{"above", Vector3(3, 80, 10), "up"},
          Case{"behind, to the left", Vector3(-8, 0, -15), "left"}}) {
        // A fresh world for each case, so no pointer state carries over from the previous
        // direction.
        PointerWorld world;
        ASSERT_NE(world.pointer, nullptr);
        const Transform& eye = world.game.Find<Camera>("Mart Camera")->GetTransform();
        // The offset is turned by the camera's rotation, so "right" and "above" hold on screen
        // however the camera is tilted.
        world.spot->SetPosition(eye.Position() + eye.Rotation() * c.offset);
        world.game.Frames(1);

        const Vector3 seen = world.Seen();
        const Vector2 size(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));
        const Vector2 centre = size * 0.5f;
        Vector2 way = Vector2(seen.x, seen.y) - centre;
        // Projection divides by depth, so a point behind the camera comes out mirrored through the
        // centre. For (-8, 0, -15), -8 / -15 is positive and lands on the right; multiplying by -1
        // restores left.
        way = (seen.z > 0 ? way : way * -1.0f).Normalized();
        const Vector2 pivot = world.Pivot();
        EXPECT_TRUE(world.pointer->AtEdge()) << c.name;
        // Distance to the nearest of the four border lines; it is near zero when the pivot lies on
        // any one of them.
        const float toBorder =
            std::min({std::fabs(pivot.x - MARGIN), std::fabs(size.x - MARGIN - pivot.x),
                      std::fabs(pivot.y - MARGIN), std::fabs(size.y - MARGIN - pivot.y)});
        EXPECT_LT(toBorder, 0.5f) << c.name;
        // A dot product of unit vectors is the cosine of the angle between them, so 0.9999 allows
        // less than one degree of error.
        EXPECT_GT(Vector2::Dot((pivot - centre).Normalized(), way), 0.9999f) << c.name;
        EXPECT_EQ(world.Drawn(), world.game.library.FindAsset<VectorSprite>(
                                     std::string("sprites/pointer_arrow_") + c.arrow))
            << c.name;
        const Vector2 arrowAt = RectTransformUtility::PivotScreenPoint(world.Arrow());
        // Negative means the arrow lies on the centre's side of its tip. The bound of -0.92 leaves
        // about 23 degrees of slack, as the arrow comes in four directions while the way to the
        // target can be at any angle.
        EXPECT_LT(Vector2::Dot((arrowAt - pivot).Normalized(), way), -0.92f)
            << c.name << ": the arrow stands inside the screen, behind its tip";
    }
}

TEST(TutorialPointer, TheArrowBouncesWhileUpAndRestsWhenBackInThePool) {
    PointerWorld world;
    ASSERT_NE(world.pointer, nullptr);
    RectTransform& arrow = world.Arrow();
    // Read before the first frame, so it is the unbounced position that later heights are measured
    // from.
    const Vector2 rest = arrow.AnchoredPosition();
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        world.game.Frames(1);
        const float rise = arrow.AnchoredPosition().y - rest.y;
        // The bounce goes up from rest and back, not below it; the small tolerance absorbs float
        // rounding.
        EXPECT_GE(rise, -1e-3f);
        EXPECT_LE(rise, TutorialPointer::DEFAULT_BOUNCE_HEIGHT + 1e-3f);
        highest = std::max(highest, rise);
    }
    // The two bounds above would also pass for an arrow that stood still, so this requires at
    // least 90% of the full height to be reached.
    EXPECT_GT(highest, TutorialPointer::DEFAULT_BOUNCE_HEIGHT * 0.9f);
    // No frame runs after this call, so it must put the arrow back at rest itself.
    world.pointer->Recyle();
    EXPECT_EQ(arrow.AnchoredPosition(), rest);
}

}  // namespace
