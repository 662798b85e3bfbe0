/*
 * Checks that a tutorial hint shows a single time per save, and that goods piles raise and hide
 * hints as goods leave and arrive. What outlives a hint object is a PlayerPrefs flag keyed by the
 * hint's id, so a second hint built with the same id stands in for the first one after a restart.
 * The pile test wires one hint to a tray and one to a shelf, then moves a bread from tray to
 * shelf.
 */
#include <gtest/gtest.h>

#include "data/DataIdentifier.h"
#include "foundation/ReflectedField.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "progression/TutorialFocus.h"

using namespace engine;
using namespace goods_test;

namespace {

// Keeps the object inactive until the id and the pointer flag are written, so activation finds
// both in place. Two calls with the same id share one saved flag.
TutorialFocus* MakeHint(World& world, const char* id, bool showPointer = true) {
    GameObject* object = world.CreateGameObject("Hint");
    object->SetActive(false);
    DataIdentifier* identity = object->AddComponent<DataIdentifier>();
    SetReflectedField(*identity, "UniqueID", UniqueId{id});
    TutorialFocus* hint = object->AddComponent<TutorialFocus>();
    SetReflectedField(*hint, "showPointer", showPointer);
    object->SetActive(true);
    return hint;
}

TEST(TutorialFocus, CheckToShowShowsOnceForTheLifeOfTheSave) {
    GoodsWorld goods;
    TutorialFocus* hint = MakeHint(goods.world, "0123456789abcdef0123456789abcdef");
    int finished = 0;
    hint->CheckToShow();
    EXPECT_TRUE(hint->IsPointing());
    hint->HideTutorial();
    hint->CheckToShow();
    EXPECT_FALSE(hint->IsPointing()) << "shown before";
    EXPECT_EQ(PlayerPrefs::GetInt("IS_SHOWED_TUTORIAL0123456789abcdef0123456789abcdef"), 1);

    TutorialFocus* afterRestart = MakeHint(goods.world, "0123456789abcdef0123456789abcdef");
    afterRestart->CheckToShow();
    EXPECT_FALSE(afterRestart->IsPointing());
    // Show ignores the saved flag that stopped CheckToShow just above, and its callback has run by
    // the time the count is checked.
    afterRestart->Show([&] { ++finished; });
    EXPECT_TRUE(afterRestart->IsPointing()) << "Show repeats every time";
    EXPECT_EQ(finished, 1);
}

TEST(TutorialFocus, HidingAHintThatHasNoPointerDoesNothing) {
    GoodsWorld goods;
    TutorialFocus* hint = MakeHint(goods.world, "fedcba9876543210fedcba9876543210", false);
    hint->HideTutorial();
    hint->Show();
    EXPECT_FALSE(hint->IsPointing());
    hint->HideTutorial();
    // Being shown is recorded apart from pointing, so this holds although no pointer ever
    // appeared.
    EXPECT_TRUE(hint->IsShowed());
}

TEST(PileTutorial, TakingFromAPileShowsItsHintOnceAndPuttingOnItHidesTheOther) {
    ContentWorld content;
    ASSERT_NO_FATAL_FAILURE(content.Load("Fixture Goods"));
    auto* output = content.Find<FixedPositionProductContainer>("Bread Output");
    auto* shelf = content.Find<FixedPositionProductContainer>("Bread Shelf");
    TutorialFocus* takeHint = MakeHint(content.world, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    TutorialFocus* putHint = MakeHint(content.world, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    SetReflectedField(*output, "firstPopTutorial", Ref<TutorialFocus>(takeHint));
    SetReflectedField(*shelf, "firstPushTutorial", Ref<TutorialFocus>(putHint));
    // Shown up front so that the push at the end has a pointer to hide.
    putHint->Show();

    // Two goods are needed: the first pop raises the hint, the second proves that it stays away
    // once hidden.
    output->GenerateObject();
    output->GenerateObject();
    EXPECT_FALSE(takeHint->IsShowed());
    Product* taken = output->PopLastObject();
    EXPECT_TRUE(takeHint->IsPointing());
    takeHint->HideTutorial();
    output->PopLastObject()->Recyle();
    EXPECT_FALSE(takeHint->IsPointing()) << "a hint of the pile shows once";

    shelf->Push(taken);
    EXPECT_FALSE(putHint->IsPointing());
}

}  // namespace
