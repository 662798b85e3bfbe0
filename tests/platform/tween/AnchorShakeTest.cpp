/*
 * Shakes a widget's anchored position through hand-driven frames and checks three outcomes: a
 * shake that finishes, one refused for its duration and one whose widget is destroyed. Each test
 * has its own world, and time passes in it just by Frame calls, so sixty calls make one second.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween/WidgetShortcuts.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

TEST(AnchorShake, ShakesTheAnchoredPositionWithinItsStrengthAndEndsExactlyHome) {
    World world;
    GameObject* object = world.CreateGameObject("Bar");
    auto* rect = object->AddComponent<RectTransform>();
    const Vector2 home(40.0f, -24.0f);
    rect->SetAnchoredPosition(home);
    object->GetTransform().SetLocalPosition(Vector3(1, 2, 3));

    bool completed = false;
    DOShakeAnchorPos(*rect, 0.5f, 20.0f).OnComplete([&] { completed = true; });
    float furthest = 0.0f;
    // The shake lasts 30 frames. Stopping at 29 (0.483 s) leaves it unfinished, and the two frames
    // after the loop carry it past 0.5 s even if the summed steps round slightly short.
    for (int frame = 0; frame < 29; ++frame) {
        world.Frame(FRAME);
        const float offset = (rect->AnchoredPosition() - home).Magnitude();
        EXPECT_LE(offset, 20.0f + 1e-3f);
        furthest = std::max(furthest, offset);
    }
    EXPECT_GT(furthest, 5.0f) << "it visibly moved";
    EXPECT_FALSE(completed);
    world.Frame(FRAME);
    world.Frame(FRAME);
    EXPECT_TRUE(completed);
    EXPECT_EQ(rect->AnchoredPosition(), home);
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(1, 2, 3)) << "the transform is left";
}

TEST(AnchorShake, ANonPositiveDurationMakesNoTween) {
    World world;
    auto* rect = world.CreateGameObject("Bar")->AddComponent<RectTransform>();
    EXPECT_FALSE(DOShakeAnchorPos(*rect, 0.0f).IsActive());
}

TEST(AnchorShake, ADestroyedWidgetStopsItsShakeQuietly) {
    World world;
    GameObject* object = world.CreateGameObject("Bar");
    auto* rect = object->AddComponent<RectTransform>();
    bool completed = false;
    bool killed = false;
    DOShakeAnchorPos(*rect, 0.5f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    world.Frame(FRAME);
    // The widget goes between two frames, so the next frame meets a tween whose target is gone: it
    // must report a kill and no completion.
    world.DestroyImmediate(object);
    world.Frame(FRAME);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
}

}  // namespace
