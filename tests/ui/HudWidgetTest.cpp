/*
 * Checks the widgets that hover over world points on the play screen, and the coin effects of the
 * bar. Most tests load a full PlayScreenWorld, spawn a pooled prefab through the screen over a
 * named point, step frames and compare the drawn position, text, fill or scale. The flying-icon
 * tests use a bare world with just a pool and a bar. Durations are checked by counting frames, at
 * 60 to the second, often with one spare frame so that rounding can't leave a tween unfinished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/PoolObjects.h"
#include "foundation/ReflectedField.h"
#include "goods/MoneyProduct.h"
#include "goods/ProductData.h"
#include "platform/camera/Camera.h"
#include "platform/core/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "ui/GetPointBar.h"
#include "ui/PlayScreenFixture.h"
#include "ui/RequirementDisplay.h"
#include "ui/UIMultiRequirement.h"
#include "ui/UIProgress.h"

using namespace engine;
using NimloExtension::Common::PoolObjects;
using NimloExtension::Common::RecylableObject;
using NimloExtension::UI::GetPointBar;
using play_test::FRAME;
using play_test::PlayScreenWorld;

namespace {

// Uses EXPECT because a fatal gtest assertion needs a void function. A missing template is
// reported with its path and comes back as null.
RecylableObject* Template(const std::string& path) {
    GameObject* root = Resources::LoadTemplate(path);
    EXPECT_NE(root, nullptr) << path;
    return root ? root->GetComponent<RecylableObject>() : nullptr;
}

// Call it after game.Load(), with a target path that exists in the loaded world. Tests check the
// returned widget for null before they use it.
template <class T>
T* Spawn(PlayScreenWorld& game, const std::string& prefab, const std::string& target) {
    GameObject* point = game.world.FindByPath(target);
    EXPECT_NE(point, nullptr) << target;
    return game.screen->SpawnControlPositionUI<T>(Template(prefab), &point->GetTransform());
}

// Where the widget's pivot is drawn against where the camera sees the point, in pixels.
float ScreenMiss(const UIPositionControl& widget, const Camera& camera, Vector3 point) {
    const Vector2 drawn = RectTransformUtility::PivotScreenPoint(*widget.Rect());
    // The camera also returns a depth in z. It is dropped, so the result is a plain pixel
    // distance: 3 across and 4 up gives 5.
    const Vector3 seen = camera.WorldToScreenPoint(point);
    return (drawn - Vector2(seen.x, seen.y)).Magnitude();
}

Camera& CameraNamed(const PlayScreenWorld& game, const std::string& name) {
    return *game.Find<Camera>(name);
}

TEST(HudWidget, ASpawnedWidgetSitsUnderTheFollowerParentOverItsTargetAndFollowsIt) {
    PlayScreenWorld game;
    game.Load();
    auto* tag = Spawn<RequirementDisplay>(game, "prefabs/ui/PriceTag", "Shelf Point");
    ASSERT_NE(tag, nullptr);
    // Checks the transform hierarchy and the widget's own Parent() separately, since either could
    // be wrong while the other is right.
    EXPECT_EQ(tag->GetTransform().Parent(), &game.screen->WorldFollowerParent()->GetTransform());
    EXPECT_EQ(tag->Parent(), game.screen->WorldFollowerParent());
    EXPECT_EQ(tag->GetTransform().LocalScale(), Vector3::One());
    const Camera& mart = CameraNamed(game, "Mart Camera");
    Transform& shelf = game.world.FindByPath("Shelf Point")->GetTransform();
    EXPECT_LT(ScreenMiss(*tag, mart, shelf.Position()), 0.01f) << "placed on the spawn frame";

    // No frame has run up to here, so the first position came from the spawn itself. This one can
    // only come from the widget's per-frame update.
    shelf.SetPosition(Vector3(-1.0f, 0.0f, 4.0f));
    game.Frames(1);
    EXPECT_LT(ScreenMiss(*tag, mart, shelf.Position()), 0.01f) << "followed the next frame";
}

TEST(HudWidget, AnchorPositionsUseTheMartCameraForOverlayAndCameraCanvases) {
    struct Case {
        const char* name;
        bool cameraCanvas;
        bool martManager;
        const char* seenThrough;
    };
    // The canvas's own camera must not matter: in the second case PlayGUI renders through the main
    // camera, yet the widget is still placed through the mart camera. Only without the mart does
    // the main camera take over.
    for (const Case& c : {Case{"overlay canvas", false, true, "Mart Camera"},
                          Case{"camera canvas", true, true, "Mart Camera"},
                          Case{"no mart manager", false, false, "Main Camera"}}) {
        SCOPED_TRACE(c.name);
        PlayScreenWorld game;
        game.Load();
        if (c.cameraCanvas) {
            game.Find<Canvas>("PlayGUI")->SetWorldCamera(
                Ref<Behaviour>(game.Find<Camera>("Main Camera")));
        }
        if (!c.martManager) {
            // Destroyed at once and before the spawn, so the widget has no mart to find from its
            // first placement on.
            game.world.DestroyImmediate(game.world.FindByPath("Mart"));
        }
        auto* bubble = Spawn<RequirementDisplay>(game, "prefabs/ui/OrderBubble", "Door Point");
        ASSERT_NE(bubble, nullptr);
        game.Frames(1);
        const Vector3 door = game.world.FindByPath("Door Point")->GetTransform().Position();
        EXPECT_LT(ScreenMiss(*bubble, CameraNamed(game, c.seenThrough), door), 0.01f);
        // Compared exactly, unlike the pixel check above: the widget must hold the very position
        // that GetAnchorPos gives for the same parent and point.
        const Vector2 expected =
            game.screen->GetAnchorPos(game.screen->WorldFollowerParent(), door);
        EXPECT_EQ(bubble->Rect()->AnchoredPosition(), expected);
    }
}

TEST(HudWidget, ScalingUpAndDownTakesAFifthOfASecondEasedInAndOut) {
    PlayScreenWorld game;
    game.Load();
    auto* tag = Spawn<RequirementDisplay>(game, "prefabs/ui/PriceTag", "Shelf Point");
    ASSERT_NE(tag, nullptr);
    const auto scale = [&] { return tag->GetTransform().LocalScale().x; };

    // The scale runs from 1 to 1.3 in 12 frames. With symmetric easing, half the time gives half
    // the change: 1 + 0.3 / 2 = 1.15.
    EXPECT_EQ(tag->ScaleUp(), tag);
    game.Frames(6);
    EXPECT_NEAR(scale(), 1.15f, 0.01f) << "half way, half the change";
    game.Frames(6);
    EXPECT_FLOAT_EQ(scale(), 1.3f);

    // Turns round half way down. Had the shrinking tween survived, it would still be pulling
    // towards 1 during the first 6 of the next 12 frames, and the two would fight over the scale.
    tag->ScaleDown();
    game.Frames(6);
    tag->ScaleUp();
    game.Frames(12);
    EXPECT_FLOAT_EQ(scale(), 1.3f) << "the newer tween replaced the older one";
    tag->ScaleDown();
    game.Frames(12);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(HudWidget, AnOrderShowsTheProductIconAndCurrentOverTotal) {
    PlayScreenWorld game;
    game.Load();
    VectorSprite avatar;
    ProductData bread;
    bread.SetAvatar(&avatar);
    auto* bubble = Spawn<RequirementDisplay>(game, "prefabs/ui/OrderBubble", "Shelf Point");
    ASSERT_NE(bubble, nullptr);

    bubble->UpdateOrder(ProductRequirement{&bread, 1, 3});
    EXPECT_EQ(bubble->Text(), "1/3");
    EXPECT_EQ(game.Find<Image>(bubble->GetGameObject().Path() + "/Icon")->Sprite(), &avatar);
    // Both setters return the widget so that calls can be chained, and a null icon is accepted.
    EXPECT_EQ(bubble->SetText("250")->SetIcon(nullptr), bubble);
    EXPECT_EQ(bubble->Text(), "250");
}

// Line i asks for i of 4, so its text tells which line it is: the third reads "2/4" and the sixth
// "5/4". A current amount above the total is shown as it is.
std::vector<ProductRequirement> Order(ProductData& product, int lines) {
    std::vector<ProductRequirement> order;
    for (int i = 0; i < lines; ++i) {
        order.push_back({&product, i, 4});
    }
    return order;
}

TEST(HudWidget, AShorterListHidesTheSpareLinesAndALongerOneReusesThem) {
    PlayScreenWorld game;
    game.Load();
    ProductData milk;
    auto* list = Spawn<UIMultiRequirement>(game, "prefabs/ui/CarOrderList", "Door Point");
    ASSERT_NE(list, nullptr);

    list->UpdateList(Order(milk, 5));
    ASSERT_EQ(list->SpawnedItems().size(), 5u);
    // A copy, so that later updates can be compared item by item with the objects of the first
    // one.
    const std::vector<Ref<RequirementItem>> first = list->SpawnedItems();
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_LT(first[i]->GetComponent<RectTransform>()->AnchoredPosition().y,
                  first[i - 1]->GetComponent<RectTransform>()->AnchoredPosition().y)
            << "line " << i << " sits below the one before";
    }

    // Shrinking from 5 to 3 keeps all five items in the list and deactivates the last two, so the
    // size does not tell how many lines are visible.
    list->UpdateList(Order(milk, 3));
    ASSERT_EQ(list->SpawnedItems().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list->SpawnedItems()[i], first[i]);
        EXPECT_EQ(first[i]->GetGameObject().ActiveSelf(), i < 3) << i;
    }
    EXPECT_EQ(first[2]->QuantityText(), "2/4");

    // Growing to 6 wakes the two hidden items and adds a single new one. Item 4 being the same
    // object as before proves the reuse.
    list->UpdateList(Order(milk, 6));
    ASSERT_EQ(list->SpawnedItems().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(list->SpawnedItems()[i]->GetGameObject().ActiveSelf()) << i;
    }
    EXPECT_EQ(list->SpawnedItems()[4], first[4]);
    EXPECT_EQ(list->SpawnedItems()[5]->QuantityText(), "5/4");
}

// A loaded game with one ring in it. The ring is null when the spawn fails, so each test asserts
// it before calling Fill, which goes through it.
struct RingFixture {
    RingFixture() {
        game.Load();
        ring = Spawn<UIProgress>(game, "prefabs/ui/ProgressRing", "Shelf Point");
    }
    float Fill() const { return ring->ProgressImage()->FillAmount(); }

    PlayScreenWorld game;
    UIProgress* ring = nullptr;
};

TEST(HudWidget, AProgressRingFillsOverItsTimeThenCallsBack) {
    RingFixture f;
    ASSERT_NE(f.ring, nullptr);
    int completed = 0;
    f.ring->StartProgress(2.0f, [&] { ++completed; });
    EXPECT_EQ(f.Fill(), 0.0f);
    f.game.Frames(60);
    EXPECT_NEAR(f.Fill(), 0.5f, 0.01f) << "linear";
    EXPECT_EQ(completed, 0);
    // 121 frames in all, one more than the 2 s need. The count of exactly 1 also rules out a
    // second call on the spare frame.
    f.game.Frames(61);
    EXPECT_EQ(f.Fill(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(HudWidget, StoppingAProgressEmptiesTheRingWithoutTheCallback) {
    RingFixture f;
    ASSERT_NE(f.ring, nullptr);
    int completed = 0;
    f.ring->StartProgress(2.0f, [&] { ++completed; });
    f.game.Frames(60);
    // The fill stands near 0.5 here and drains over 0.3 s, or 18 frames: about 0.25 after 9 of
    // them, and empty after 19.
    f.ring->StopProgress();
    f.game.Frames(9);
    EXPECT_NEAR(f.Fill(), 0.25f, 0.02f) << "half of 0.3 s, linear";
    f.game.Frames(10);
    EXPECT_EQ(f.Fill(), 0.0f);
    // Runs well past the moment when the 2 s progress would have ended, so a callback that was
    // merely delayed would show up.
    f.game.Frames(120);
    EXPECT_EQ(completed, 0);
}

TEST(HudWidget, ARingPopsInAndShrinksAwayBeforeGoingBackToThePool) {
    RingFixture f;
    ASSERT_NE(f.ring, nullptr);
    f.ring->Show();
    EXPECT_EQ(f.ring->GetTransform().LocalScale().x, 0.0f);
    f.game.Frames(13);
    EXPECT_FLOAT_EQ(f.ring->GetTransform().LocalScale().x, 1.0f);

    // Five seconds is far longer than the shrink, so the fill is still under way when the ring is
    // recycled.
    f.ring->StartProgress(5.0f, nullptr);
    f.ring->Recyle();
    // Recycle does not release the ring at once. It is still active half way through the shrink,
    // and inactive and unavailable after 13 frames.
    f.game.Frames(6);
    EXPECT_TRUE(f.ring->GetGameObject().ActiveSelf()) << "still shrinking";
    f.game.Frames(7);
    EXPECT_FALSE(f.ring->GetGameObject().ActiveSelf());
    EXPECT_FALSE(f.ring->IsAvailable());
    const float fill = f.Fill();
    // Woken by hand so that a surviving fill tween could show itself: 30 of its 300 frames would
    // add about 0.1 to the fill.
    f.ring->GetGameObject().SetActive(true);
    f.game.Frames(30);
    EXPECT_EQ(f.Fill(), fill) << "the fill tween died with the recycle";
}

TEST(HudWidget, ShippedWidgetsAreWiredAndLeaveTouchesToTheJoystick) {
    PlayScreenWorld game;
    game.Load();
    for (const char* prefab :
         {"prefabs/ui/OrderBubble", "prefabs/ui/PriceTag", "prefabs/ui/CarOrderList",
          "prefabs/ui/ProgressRing", "prefabs/ui/RequirementLine"}) {
        SCOPED_TRACE(prefab);
        GameObject* root = Resources::LoadTemplate(prefab);
        ASSERT_NE(root, nullptr);
        // A graphic that is a raycast target could take a touch meant for the joystick beneath it.
        for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(true)) {
            EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetGameObject().Path();
        }
    }
    ProductData juice;
    auto* tag = Spawn<RequirementDisplay>(game, "prefabs/ui/PriceTag", "Shelf Point");
    tag->SetText("75");
    EXPECT_EQ(tag->Text(), "75");
    auto* bubble = Spawn<RequirementDisplay>(game, "prefabs/ui/OrderBubble", "Shelf Point");
    bubble->UpdateOrder({&juice, 2, 3});
    EXPECT_EQ(bubble->Text(), "2/3");
    auto* ring = Spawn<UIProgress>(game, "prefabs/ui/ProgressRing", "Shelf Point");
    ASSERT_NE(ring->ProgressImage(), nullptr);
    EXPECT_EQ(ring->ProgressImage()->FillMethod(), ImageFill::Radial);
}

// Picked-up money pops the coin bar's icon to 1.3 and back to 1 within 0.3 s, while the bar's
// number is the new balance on the same frame.
TEST(HudWidget, PickedUpMoneyPopsTheCoinIconAndTheBarReadsTheBalanceAtOnce) {
    PlayScreenWorld game;
    game.Load();
    Transform& icon = game.world.FindByPath("PlayGUI/CoinBar/Icon")->GetTransform();
    const auto* amount = game.Find<Text>("PlayGUI/CoinBar/Amount");
    // The balance changes first and the event follows, because the bar is compared with the
    // balance right after the event, before a frame has run.
    game.data->EarnMoneyInMap(2);
    MoneyProduct::OnCoinsCollected.Invoke(2);
    EXPECT_EQ(amount->GetText(), std::to_string(game.data->Coin()));

    // The peak is sampled once per frame and may fall between two of them, hence the tolerance of
    // 0.02. After 24 frames, 0.4 s, the pop must be over.
    float largest = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        game.Frames(1);
        largest = std::max(largest, icon.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.3f, 0.02f);
    game.Frames(12);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f);
}

// A bar with its icon and a pooled flying-icon template, on unscaled time.
class PointBarTest : public testing::Test {
protected:
    void SetUp() override {
        world.CreateGameObject("Pool")->AddComponent<PoolObjects>();
        GameObject* object = world.CreateGameObject("Bar");
        // Inactive until its fields are set, so that the bar has its icon and prefab in place when
        // it is activated.
        object->SetActive(false);
        bar = object->AddComponent<GetPointBar>();
        icon = &world.CreateGameObject("Icon", &object->GetTransform())->GetTransform();
        icon->SetPosition(Vector3(300.0f, 900.0f, 0.0f));
        GameObject* flying = world.CreateTemplateObject("FlyingCoin");
        flying->AddComponent<RecylableObject>();
        SetReflectedField(*bar, "icon", Ref<Transform>(icon));
        SetReflectedField(*bar, "iconPrefab",
                          Ref<RecylableObject>(flying->GetComponent<RecylableObject>()));
        object->SetActive(true);
        world.SetTimeScale(0.0);  // the effect plays while the game is paused
    }
    std::vector<GameObject*> FlyingCoins() const {
        std::vector<GameObject*> coins;
        for (GameObject* object : world.AllObjects()) {
            // rfind from position 0 matches a prefix only, so copies with a suffix on the name
            // count too. Items that are inactive or back in the pool do not.
            if (object->Name().rfind("FlyingCoin", 0) == 0 && object->ActiveInHierarchy() &&
                object->GetComponent<RecylableObject>()->IsAvailable()) {
                coins.push_back(object);
            }
        }
        return coins;
    }

    World world;
    GetPointBar* bar = nullptr;
    Transform* icon = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PointBarTest, NoItemsFinishOnTheNextStepWithoutASingleStep) {
    bar->PlayGetPointEffect(
        Vector3(100, 100, 0), 0, [this] { calls.push_back("step"); },
        [this] { calls.push_back("finish"); });
    // Nothing may be called from inside PlayGetPointEffect, even with no items to fly. The finish
    // callback waits for the next frame.
    EXPECT_TRUE(calls.empty());
    world.Frame(FRAME);
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});
}

TEST_F(PointBarTest, EveryItemArrivesOnceAndTheEffectFinishesAfterTheLast) {
    bar->PlayGetPointEffect(
        Vector3(100, 100, 0), 5, [this] { calls.push_back("step"); },
        [this] { calls.push_back("finish"); });
    // All five items are out as soon as the call returns; it is their arrivals that produce the
    // steps.
    EXPECT_EQ(FlyingCoins().size(), 5u);
    // The limit of 180 frames keeps an effect that never finishes from hanging the test. The empty
    // check comes first because back() needs an element.
    for (int frame = 0; frame < 180 && (calls.empty() || calls.back() != "finish"); ++frame) {
        world.Frame(FRAME);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "step", "step", "step", "step", "finish"}));
    EXPECT_TRUE(FlyingCoins().empty()) << "every item went back to the pool";
    // The finish callback may come while the icon is still bouncing from the last arrival, so it
    // gets half a second more.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(FRAME);
    }
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0f) << "the bounce settles";
}

}  // namespace
