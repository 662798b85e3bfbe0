/*
 * Runs the small interface animations in a simulated scene and checks them at chosen moments, with
 * game time moved on by hand. The scene tests build a widget, fill in its component's settings,
 * switch the widget on and step frames up to a point where the expected scale, alpha or active
 * state can be worked out. The check times sit inside a phase or just past its end, so frame
 * rounding does not decide the result. Time scale is shared state, so the fade test that stops it
 * also sets it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimSceneFixture.h"
#include "foundation/PoolObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui/anim/AnimHelper.h"
#include "ui/anim/ButtonScale.h"
#include "ui/anim/ComboEffect.h"
#include "ui/anim/JumpIcon.h"
#include "ui/anim/LoadingTextAnim.h"

using NimloExtension::Common::PoolObjects;
using NimloExtension::UI::JumpIcon;
using NimloExtension::UI::Animation::AnimHelper;

namespace {

class WidgetEffect : public AnimScene {};

// Two pops run through one pool, so the second pass shows that a recycled icon leaves the pool
// ready for another spawn. The checks follow a timeline of a 0.3 s jump and then a 0.5 s fade, and
// each pass must begin at full alpha even though the pass before it ended faded out.
TEST_F(WidgetEffect, JumpIconPopsWithinRangeFadesAndGoesBackToItsPool) {
    world.CreateGameObject("Pool")->AddComponent<PoolObjects>();
    engine::GameObject* prefab = world.CreateTemplateObject("Coin Pop");
    prefab->AddComponent<engine::RectTransform>();
    prefab->AddComponent<engine::Image>();
    auto* icon = prefab->AddComponent<JumpIcon>();
    engine::GameObject& bar = MakeWidget("Bar");
    bar.SetActive(true);
    for (int pop = 0; pop < 2; ++pop) {
        SCOPED_TRACE(pop);
        auto* spawned = PoolObjects::Ins()->SpawnObject<JumpIcon>(icon, &bar.GetTransform());
        ASSERT_NE(spawned, nullptr);
        auto* rect = spawned->GetComponent<engine::RectTransform>();
        auto* image = spawned->GetComponent<engine::Image>();
        // The start is set after spawning, so the jump has to work from where the icon stands at
        // that time and not from where the pool placed it.
        rect->SetAnchoredPosition({300, 500});
        EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
        RunFor(0.15);
        // The landing point may lie up to 50 below the start, and the lift at the middle is 25.
        // With 1% and one more unit of slack, the lowest height accepted is 500 - 50 + 24.75 - 1 =
        // 473.75.
        EXPECT_GT(rect->AnchoredPosition().y, 500.0f - 50.0f + 25.0f * 0.99f - 1.0f)
            << "lifted by the jump at its middle";
        RunFor(0.15 + 2 * STEP);
        const engine::Vector2 landed = rect->AnchoredPosition();
        EXPECT_LE(std::abs(landed.x - 300.0f), 50.0f);
        EXPECT_LE(std::abs(landed.y - 500.0f), 50.0f);
        EXPECT_NEAR(image->GetAlpha(), 1.0f, 0.01f);
        RunFor(0.25);
        EXPECT_NEAR(image->GetAlpha(), 0.5f, 0.01f) << "half faded";
        // The fade has 0.25 s left here, so 0.3 s takes it past its end and leaves time for the
        // return to the pool.
        RunFor(0.3);
        EXPECT_FALSE(spawned->IsAvailable()) << "recycled once faded";
        EXPECT_FALSE(spawned->GetGameObject().ActiveSelf());
    }
}

// Each tier is tested at its first count and at the last count before the next tier, so moving a
// threshold by one fails. The last tier has no upper end: 300 and 5000 both give 4.
TEST(ComboTier, CountsPickTheirTier) {
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {49, 0},  {50, 1},  {99, 1},
                                                    {100, 2}, {149, 2}, {150, 3}, {299, 3},
                                                    {300, 4}, {5000, 4}};
    for (const auto& [count, tier] : cases) {
        EXPECT_EQ(ComboEffect::TierOf(count), tier) << count;
    }
}

TEST_F(WidgetEffect, ComboShowsItsTierPopsAndHidesAndANewComboRestarts) {
    engine::GameObject& badge = MakeWidget("Combo");
    engine::GameObject* label = world.CreateGameObject("Label", &badge.GetTransform());
    auto* text = label->AddComponent<engine::Text>();
    auto* image = badge.AddComponent<engine::Image>();
    ComboEffect& combo = Add<ComboEffect>(badge);
    // Sized once up front, because the component is given pointers to the elements and a later
    // growth of the vector would leave them dangling.
    std::vector<engine::VectorSprite> sprites(5);
    std::vector<engine::VectorSprite*> spriteRefs;
    std::vector<engine::Color> colors;
    for (int tier = 0; tier < 5; ++tier) {
        spriteRefs.push_back(&sprites[tier]);
        colors.push_back(engine::Color(0.2f * tier, 0, 0, 1));
    }
    SetField(combo, "badgeImage", engine::Ref<engine::Image>(image));
    SetField(combo, "comboText", engine::Ref<engine::Text>(text));
    SetField(combo, "sprites", spriteRefs);
    SetField(combo, "colors", colors);
    SetField(combo, "scale", 1.5f);
    SetField(combo, "timeScale", 0.1f);
    SetField(combo, "timeShow", 1.0f);
    // Activated after the fields are set, so the component's first frame already finds its image,
    // text, sprites and colours.
    badge.SetActive(true);
    RunFor(STEP);
    EXPECT_FALSE(badge.ActiveSelf()) << "hidden on its first frame";

    combo.ShowCombo(49);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(image->Sprite(), &sprites[0]);
    EXPECT_EQ(text->GetColor(), colors[0]);
    // The three calls come with no frame between them. Each must change sprite and text at once,
    // and a lower count after a higher one must bring the tier back down, here from 4 to 1.
    combo.ShowCombo(300);
    EXPECT_EQ(image->Sprite(), &sprites[4]);
    EXPECT_EQ(text->GetText(), "x300");
    combo.ShowCombo(50);
    EXPECT_EQ(image->Sprite(), &sprites[1]);
    EXPECT_EQ(text->GetColor(), colors[1]);
    RunFor(0.1);
    EXPECT_NEAR(ScaleX(badge), 1.5f, 0.01f);
    // By now 0.7 s of the first combo have passed. Its pop and show time end at 0.1 + 0.1 + 1.0 =
    // 1.2 s, so an old timer left running would hide the badge 0.5 s after the next combo, well
    // before the check at 1.1 s.
    RunFor(0.6);
    combo.ShowCombo(60);
    EXPECT_FLOAT_EQ(ScaleX(badge), 1.0f) << "the pop starts over";
    RunFor(1.1);
    EXPECT_TRUE(badge.ActiveSelf()) << "1.2 s from the new combo";
    RunFor(0.2);
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST_F(WidgetEffect, LoadingTextActivatesItsStepsInTurnAndEachEnableRunsItsOwn) {
    engine::GameObject& dots = MakeWidget("Dots");
    std::vector<engine::Ref<engine::GameObject>> steps;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* step = world.CreateGameObject("Dot", &dots.GetTransform());
        step->SetActive(false);
        steps.emplace_back(step);
    }
    LoadingTextAnim& loading = Add<LoadingTextAnim>(dots);
    SetField(loading, "time", 0.3f);
    SetField(loading, "giftBox", steps);
    auto activeSteps = [&] {
        int active = 0;
        for (const auto& step : steps) {
            active += step->ActiveSelf() ? 1 : 0;
        }
        return active;
    };
    // The first step must be on as soon as the object is activated, before a frame has run, so the
    // step list has to be in place by now.
    dots.SetActive(true);
    EXPECT_EQ(activeSteps(), 1);
    // Steps come on every 0.3 s, at 0, 0.3, 0.6 and 0.9. The checks at 0.45, 0.75 and 1.05 fall
    // midway between two of them.
    RunUntil(0.45);
    EXPECT_EQ(activeSteps(), 2);
    RunUntil(0.75);
    EXPECT_EQ(activeSteps(), 3);
    // Switched off by hand, since the animation leaves its steps on. Without this, the second
    // round would change nothing that could be seen.
    for (const auto& step : steps) {
        step->SetActive(false);
    }
    RunUntil(1.05);
    EXPECT_TRUE(steps[0]->ActiveSelf()) << "round again from the first";
    EXPECT_EQ(activeSteps(), 1) << "and never switches one off";

    const std::size_t running = world.Routines().Count();
    loading.SetEnabled(false);
    loading.SetEnabled(true);
    // One more than before means that disabling left the earlier routine in the count and enabling
    // started another beside it.
    EXPECT_EQ(world.Routines().Count(), running + 1);
}

TEST_F(WidgetEffect, ButtonShrinksWhileHeldAndEasesBack) {
    engine::GameObject& widget = MakeWidget("Button");
    ButtonScale& button = Add<ButtonScale>(widget);
    widget.SetActive(true);
    engine::PointerEventData press;
    button.OnPointerDown(press);
    EXPECT_TRUE(button.IsHeld());
    world.Frame(STEP);
    // The held target is 0.9 and each frame covers half of the remaining gap: 1.0 to 0.95, then
    // 0.925. After 30 more frames the gap is far below the tolerance.
    EXPECT_NEAR(ScaleX(widget), 0.95f, 1e-5f) << "half the way per frame";
    world.Frame(STEP);
    EXPECT_NEAR(ScaleX(widget), 0.925f, 1e-5f);
    for (int i = 0; i < 30; ++i) {
        world.Frame(STEP);
    }
    EXPECT_NEAR(ScaleX(widget), 0.9f, 1e-4f);
    button.OnPointerUp(press);
    world.Frame(STEP);
    // Release turns the target back to 1.0 with the same halving, so the first frame goes from 0.9
    // to 0.95.
    EXPECT_NEAR(ScaleX(widget), 0.95f, 1e-4f);

    button.SetInteractable(false);
    button.OnPointerDown(press);
    EXPECT_FALSE(button.IsHeld()) << "a button that cannot be clicked does not give";
}

TEST_F(WidgetEffect, FadeAllFadesAPanelAndItsChildrenButTheMarkedOnes) {
    engine::GameObject& panel = MakeWidget("Panel");
    auto* panelImage = panel.AddComponent<engine::Image>();
    engine::GameObject* title = world.CreateGameObject("Title", &panel.GetTransform());
    auto* titleText = title->AddComponent<engine::Text>();
    auto* outline = title->AddComponent<engine::Outline>();
    auto* shadow = title->AddComponent<engine::Shadow>();
    engine::GameObject* kept = world.CreateGameObject("icon_non_fade", &panel.GetTransform());
    auto* keptImage = kept->AddComponent<engine::Image>();
    engine::GameObject* grandchild = world.CreateGameObject("Deep", &title->GetTransform());
    auto* deepImage = grandchild->AddComponent<engine::Image>();
    panel.SetActive(true);

    // The arguments are start alpha, end alpha and seconds. Image, text, outline and shadow must
    // all reach the same alpha. "icon_non_fade" keeps its alpha although it is a direct child, and
    // "Deep" keeps its own because it hangs under the title.
    AnimHelper::FadeAll(panel, 1.0f, 0.0f, 1.0f);
    RunFor(0.5 + STEP);
    for (const float alpha :
         {panelImage->GetAlpha(), titleText->GetAlpha(), outline->GetAlpha(), shadow->GetAlpha()}) {
        EXPECT_NEAR(alpha, 0.5f, 0.01f);
    }
    EXPECT_FLOAT_EQ(keptImage->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(deepImage->GetAlpha(), 1.0f) << "direct children only";

    // Starts while the first fade still has about half a second to run. If both kept writing, the
    // older one would go on pulling the alpha towards 0.
    AnimHelper::FadeAll(panel, 0.0f, 1.0f, 1.0f);
    RunFor(1.0 + STEP);
    EXPECT_NEAR(titleText->GetAlpha(), 1.0f, 1e-4f) << "the first fade no longer pulls it down";
    engine::Time::SetTimeScale(0.0f);
    AnimHelper::FadeAll(panel, 1.0f, 0.0f, 1.0f);
    RunFor(0.5);
    // Put back before the check, because the scale is global and frames run later would otherwise
    // stand still.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(panelImage->GetAlpha(), 1.0f) << "fades follow game time";
}

}  // namespace
